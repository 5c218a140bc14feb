// The PNG part of the snippet menu, from the export floor above the maps:
// the resolution picker, "Pobierz PNG" and the size line. The menu keeps the
// running export so that "Anuluj" and Escape can stop it; until the part is
// installed the menu offers only the board and "Anuluj".
import type { ComponentType } from 'react';
import type { Point } from '../model/boardRecords';
import type { MapDocument } from '../model/registryRecords';
import type { MapViewProps } from './MapView';

/** The time filter's view of the map passed on to the export. */
export type SnippetExtras = Partial<Pick<MapViewProps, 'visibleShapeIds' | 'route' | 'personRoutes'>>;

/** The export of the open menu: whether one runs, its progress, and the start of one. */
export interface SnippetRun {
  busy: boolean;
  progress: string | null;
  start(job: (signal: AbortSignal, onProgress: (done: number, total: number) => void) => Promise<unknown>): void;
}

export interface SnippetExportProps {
  map: MapDocument;
  centre: Point;
  /** The snippet's rectangle on the screen, in whole pixels. */
  rectangle: { width: number; height: number };
  extras: SnippetExtras;
  run: SnippetRun;
}

let part: ComponentType<SnippetExportProps> | null = null;

/** Installs the PNG part; null takes it away. */
export function setSnippetExportPart(given: ComponentType<SnippetExportProps> | null): void {
  part = given;
}

export function snippetExportPart(): ComponentType<SnippetExportProps> | null {
  return part;
}
