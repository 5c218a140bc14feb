// What the map editor takes from the floors above the maps: the inline text
// editor with mention suggestions (board), the new place's name field
// (registry), the canvas's context menu (board) and the step that pins a
// waiting place. Each is installed as its module loads; until then a text is
// not edited in place, no name field opens, a right click opens nothing and a
// waiting pin is set straight on the map.
import type { ComponentType, CSSProperties, KeyboardEvent } from 'react';
import type { Basemap } from '../model/basemaps';
import type { Point } from '../model/boardRecords';
import { mapEditorStore } from './mapEditorStore';
import type { Size } from './mapProjection';
import { placePlaceAt } from './placeCommands';

export interface MapMentionLists {
  mentions?: string[];
  places?: string[];
}

/** The properties of the inline text editor laid over the canvas. */
export interface MapTextEditorProps {
  initial: string;
  note?: string;
  refs?: { mentions?: readonly string[]; places?: readonly string[] };
  commitsOnEnter(event: KeyboardEvent<HTMLTextAreaElement>): boolean;
  onCommit(text: string, mentions: MapMentionLists): void;
  onClose(): void;
  style?: CSSProperties;
  selectAll?: boolean;
}

export interface PlaceNameFieldProps {
  mapId: string;
  placeId: string;
  x: number;
  y: number;
}

/** The stage the context menu reads the node under the pointer from. */
export interface MenuStage {
  container(): HTMLElement;
  getIntersection(point: Point): unknown;
}

export type MapContextMenuHandler = (
  event: Pick<MouseEvent, 'clientX' | 'clientY' | 'preventDefault'>,
  stage: MenuStage | null,
  basemap: Basemap,
  mapId: string,
  size: Size,
) => void;

export interface MapEditorParts {
  TextEditor: ComponentType<MapTextEditorProps> | null;
  PlaceNameField: ComponentType<PlaceNameFieldProps> | null;
  onContextMenu: MapContextMenuHandler;
  finishPin(placeId: string, mapId: string, point: Point): void;
}

const DEFAULT_PARTS: MapEditorParts = {
  TextEditor: null,
  PlaceNameField: null,
  onContextMenu: (event) => event.preventDefault(),
  finishPin(placeId, mapId, point) {
    mapEditorStore.getState().setPinPlaceId(null);
    placePlaceAt(mapId, placeId, point);
  },
};

let parts: MapEditorParts = DEFAULT_PARTS;

/** Installs the parts given; null puts back the stand-ins. */
export function setMapEditorParts(given: Partial<MapEditorParts> | null): void {
  parts = given ? { ...parts, ...given } : DEFAULT_PARTS;
}

/** The installed parts, read at each use. */
export function mapEditorParts(): MapEditorParts {
  return parts;
}
