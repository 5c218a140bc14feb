// Reading the page's local database straight from IndexedDB, without the
// page's own code, so a test sees what was really stored.

/** Every row of a table of `quovrant`; none when the table does not exist (yet). */
export function readTable(page, table) {
  return page.evaluate(
    (name) =>
      new Promise((resolve, reject) => {
        const request = indexedDB.open('quovrant');
        request.onerror = () => reject(request.error);
        request.onsuccess = () => {
          const database = request.result;
          if (!database.objectStoreNames.contains(name)) {
            database.close();
            resolve([]);
            return;
          }
          const all = database.transaction(name, 'readonly').objectStore(name).getAll();
          all.onsuccess = () => {
            database.close();
            resolve(all.result);
          };
          all.onerror = () => reject(all.error);
        };
      }),
    table,
  );
}

/** Writes the records straight into the page's local database, as they stand (a damaged copy, say), past the page's own code. */
export function writeRecords(page, records) {
  return page.evaluate(
    (records) =>
      new Promise((done, fail) => {
        const request = indexedDB.open('quovrant');
        request.onerror = () => fail(request.error);
        request.onsuccess = () => {
          const database = request.result;
          const transaction = database.transaction(Object.keys(records), 'readwrite');
          for (const [table, rows] of Object.entries(records)) for (const row of rows) transaction.objectStore(table).put(row);
          transaction.oncomplete = () => {
            database.close();
            done();
          };
          transaction.onerror = () => fail(transaction.error);
        };
      }),
    records,
  );
}
