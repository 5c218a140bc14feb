// Committed changes of the local database, told per transaction. Every write
// of the page goes through Dexie, whose table hooks run inside the writing
// transaction before the write lands; the changes of a transaction are told
// only once its outermost transaction has completed, so an aborted write is
// never seen.
import type Dexie from 'dexie';
import type { IndexableType, Transaction } from 'dexie';
import { keyOf, recordId } from './mirrorKeys';

export interface CommitWatcher {
  /** A change of the key was made in a transaction that has not completed yet. */
  noted(key: string): void;
  /**
   * A transaction completed: each key it changed, once, in the order first
   * changed, with true when the key's last change in it was a deletion.
   */
  committed(changes: ReadonlyMap<string, boolean>): void;
}

/** The transaction a sub-transaction runs inside; only that one completes. */
function outermost(transaction: Transaction): Transaction {
  let root = transaction;
  while (root.parent) root = root.parent;
  return root;
}

/** Watches the tables' creations, updates and deletions; answers a function that stops watching. */
export function watchCommits(db: Dexie, tables: readonly string[], watcher: CommitWatcher): () => void {
  const open = new WeakMap<Transaction, Map<string, boolean>>();

  const note = (transaction: Transaction, key: string, deleted: boolean): void => {
    watcher.noted(key);
    const root = outermost(transaction);
    let changes = open.get(root);
    if (!changes) {
      const noted = new Map<string, boolean>();
      changes = noted;
      open.set(root, noted);
      root.on('complete', () => {
        open.delete(root);
        watcher.committed(noted);
      });
    }
    changes.set(key, deleted);
  };

  const unsubscribers: (() => void)[] = [];
  for (const name of tables) {
    const table = db.table(name);
    const idOf = (primKey: IndexableType | undefined, record: unknown): string =>
      primKey === undefined || primKey === null ? recordId(name, record) : String(primKey);
    // Each subscriber answers nothing: Dexie would take an answer as a key or as further changes.
    const creating = (primKey: IndexableType, record: unknown, transaction: Transaction): void => {
      note(transaction, keyOf(name, idOf(primKey, record)), false);
    };
    const updating = (_changes: object, primKey: IndexableType, _record: unknown, transaction: Transaction): void => {
      note(transaction, keyOf(name, String(primKey)), false);
    };
    const deleting = (primKey: IndexableType, _record: unknown, transaction: Transaction): void => {
      note(transaction, keyOf(name, String(primKey)), true);
    };
    table.hook('creating', creating);
    table.hook('updating', updating);
    table.hook('deleting', deleting);
    unsubscribers.push(() => {
      table.hook('creating').unsubscribe(creating);
      table.hook('updating').unsubscribe(updating);
      table.hook('deleting').unsubscribe(deleting);
    });
  }
  return () => {
    for (const unsubscribe of unsubscribers.splice(0)) unsubscribe();
  };
}
