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
