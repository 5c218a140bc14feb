// The storage folder of the native pan bench: one case whose one board holds
// the board benches' grid of cards and a thread, written as the mirror lays
// it out.
import { mkdirSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import type { Board, BoardElement, Case } from '../../web/model/boardRecords';
import { defaultCaseDir, type CaseDirs } from '../../web/desktop/caseFolders';
import { recordJson } from '../../web/desktop/recordJson';
import { recordPaths } from '../../web/desktop/recordPaths';
import { freshRootManifest, rootManifestText } from '../../web/desktop/rootManifest';
// @ts-expect-error: a plain module of the benches
import { gridBoardElements } from './boardGesture.mjs';

export const BOARD_NAME = 'Duża tablica';
const T0 = Date.UTC(2025, 0, 1);

export function writeBoardFolder(root: string, cards: number, theme: string): void {
  const put = (relative: string, text: string) => {
    const path = join(root, relative);
    mkdirSync(dirname(path), { recursive: true });
    writeFileSync(path, text);
  };
  const record: Case = { id: '00000001-0000-4000-8000-000000000001', name: 'Duża sprawa', description: '', createdAt: T0, updatedAt: T0 };
  const elements = (gridBoardElements(cards, theme) as BoardElement[]).map((element, z) => ({ rotation: 0, ...element, z }));
  elements.push({ id: 'thread', kind: 'connection', z: elements.length, fromId: 'n0', toId: 'p1', color: '#c0392b', label: '' } as BoardElement);
  const board: Board = {
    id: '00000002-0000-4000-8000-000000000001',
    caseId: record.id,
    parentBoardId: null,
    name: BOARD_NAME,
    elements,
    viewport: { x: 100, y: 100, scale: 1 },
    createdAt: T0,
    updatedAt: T0,
  };
  const caseDirs: CaseDirs = new Map([[record.id, defaultCaseDir(record)]]);
  put('quovrant.json', rootManifestText(freshRootManifest()));
  put(recordPaths('cases', record, caseDirs)[0], recordJson('cases', record));
  put(recordPaths('boards', board, caseDirs)[0], recordJson('boards', board));
}
