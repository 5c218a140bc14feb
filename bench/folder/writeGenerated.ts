// Writes a generated storage folder onto the disk as the mirror lays it out.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { recordJson } from '../../web/desktop/recordJson';
import { FOLDER_TABLES, recordPaths, type FolderRecords } from '../../web/desktop/recordPaths';
import { rootManifestText, freshRootManifest } from '../../web/desktop/rootManifest';
import { imageBytes, type GeneratedFolder } from './generateFolder';

export function writeGenerated(root: string, folder: GeneratedFolder): void {
  const put = (relative: string, data: string | Uint8Array) => {
    const path = join(root, relative);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, data);
  };
  put('quovrant.json', rootManifestText(freshRootManifest()));
  for (const table of FOLDER_TABLES) {
    for (const record of folder.tables[table]) {
      const paths = recordPaths(table, record as FolderRecords[typeof table], folder.caseDirs);
      put(paths[0], recordJson(table, record as FolderRecords[typeof table]));
      if (table === 'images') put(paths[1], imageBytes(folder.imageIndex.get((record as { id: string }).id)!));
      if (table === 'media') put(paths[1], new Uint8Array(1024));
    }
  }
}
