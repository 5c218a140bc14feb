// The text of a record file: the record as stored, as JSON indented by two
// spaces. Images and recordings keep their bytes in the file beside the
// record, so their `blob` is left out.
import type { FolderRecords, FolderTable } from './recordPaths';

export function recordJson<T extends FolderTable>(table: T, record: FolderRecords[T]): string {
  if (table === 'images' || table === 'media') {
    const { blob: _bytes, ...fields } = record as FolderRecords['images' | 'media'];
    return JSON.stringify(fields, null, 2);
  }
  return JSON.stringify(record, null, 2);
}
