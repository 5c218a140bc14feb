// Counts every read of a single image record (the way a picture's blob is
// fetched) through a Dexie middleware; install it before the database opens.
import type { DBCore, DBCoreGetManyRequest, DBCoreGetRequest } from 'dexie';
import { db } from '../../../web/model/localDatabase';

/** The ids read, in order; the list is filled as the page reads. */
export function countImageReads(): string[] {
  const reads: string[] = [];
  db.use({
    stack: 'dbcore',
    name: 'countImageReads',
    create: (down: DBCore): DBCore => ({
      ...down,
      table: (name) => {
        const table = down.table(name);
        if (name !== 'images') return table;
        return {
          ...table,
          get: (request: DBCoreGetRequest) => {
            reads.push(String(request.key));
            return table.get(request);
          },
          getMany: (request: DBCoreGetManyRequest) => {
            reads.push(...request.keys.map(String));
            return table.getMany(request);
          },
        };
      },
    }),
  });
  return reads;
}
