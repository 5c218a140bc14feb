// Which page of this program fills the local database from a storage folder.
// Every window shares the one database; a window that opens a folder first
// takes the lease, and every other window that held it hears so at once and
// stops using the database, before anything in it is replaced.

export interface DatabaseLease {
  /** Calls `handler` once another page takes the lease. */
  onLost(handler: () => void): void;
  /** Lets the lease go without telling anyone. */
  release(): void;
}

const leaseName = (database: string) => `${database}-dzierzawa`;

function settle(request: IDBOpenDBRequest | IDBRequest): Promise<void> {
  return new Promise((resolve, reject) => {
    request.onsuccess = () => resolve();
    request.onerror = () => reject(request.error ?? new Error('Nie udało się przejąć bazy przeglądarki.'));
  });
}

/**
 * Deletes the lease's own small database, which every page holding it hears
 * as a version change and answers by closing it, then opens it again as this
 * page's. Settles once no other page holds the lease.
 */
export async function takeDatabaseLease(database: string, factory: IDBFactory = indexedDB): Promise<DatabaseLease> {
  const name = leaseName(database);
  await settle(factory.deleteDatabase(name));
  const opening = factory.open(name, 1);
  await settle(opening);
  const connection = opening.result;
  const handlers: (() => void)[] = [];
  let lost = false;
  connection.onversionchange = () => {
    connection.close();
    if (lost) return;
    lost = true;
    for (const handler of handlers) handler();
  };
  return {
    onLost(handler) {
      if (lost) handler();
      else handlers.push(handler);
    },
    release() {
      lost = true;
      connection.close();
    },
  };
}
