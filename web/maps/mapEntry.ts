// The one place where a stored map enters the page: the maps store's load and
// the archive import pass every map through `readMap`. What comes out is safe
// to draw: its shapes are a list of shapes of known kinds with their points,
// sizes and widths read through the record schemas; its view is a finite
// centre with a finite zoom clamped to -10..20 (a view mended so is held:
// written back as stored until the user pans or zooms); its station choice,
// place list and scales are of the forms the editor knows. What the reader
// cannot read is held and written back with the map (see model/heldParts.ts);
// a map it cannot read at all (no id or case, a basemap this version does not
// know, shapes that are not a list) is refused: it stays in the database
// untouched and the case drawer names it. Nothing is written back by the reading.
import { z } from 'zod';
import { BASEMAP_IDS, currentBasemaps } from '../model/basemaps';
import { isStoredEntry, RecordDraft, textOf, type EntryReader, type StoredEntry } from '../model/entryReading';
import type { HeldParts, HeldRecords } from '../model/heldParts';
import { enteringRecords } from '../model/enteringRecords';
import { MAX_MAP_ZOOM, MAX_PLACES, MAX_POINTS_PER_SHAPE, MAX_SYMBOL_SCALE, MIN_MAP_ZOOM, MIN_SYMBOL_SCALE } from '../model/limits';
import { NEW_MAP_VIEW } from '../model/recordFactories';
import { getOwn } from '../model/recordHelpers';
import type { MapDocument } from '../model/registryRecords';
import { clamped, finiteNumber, idList, mapViewportSchema, nameText, pointSchema } from '../model/schemaRules';
import { migrateMapBts } from './btsVisibility';
import { mapBtsOptionsSchema, mapShapeSchema } from './mapSchemas';
import { worldCenterView } from './mapView';

export type MapRead =
  | { ok: true; map: MapDocument; held: HeldParts; skipped: number; heldFields: string[] }
  | { ok: false; id: string | null; caseId: string | null; name: string };

const symbolScale = clamped(MIN_SYMBOL_SCALE, MAX_SYMBOL_SCALE).optional();

/** The centre of a map whose stored centre cannot be read: its world's, a new map's on the main basemap. */
function defaultCenter(basemapId: MapDocument['basemap']): MapDocument['view']['center'] {
  const basemap = getOwn(currentBasemaps(), basemapId);
  return basemap === undefined ? { ...NEW_MAP_VIEW.center } : worldCenterView(basemap).center;
}

/** Whether the view read has the stored view's centre and zoom. */
function isViewAsStored(read: MapDocument['view'], stored: unknown): boolean {
  if (!isStoredEntry(stored) || !isStoredEntry(stored.center)) return false;
  return Object.is(read.zoom, stored.zoom) && Object.is(read.center.x, stored.center.x) && Object.is(read.center.y, stored.center.y);
}

function readView(draft: RecordDraft, basemapId: MapDocument['basemap']): void {
  const stored = draft.stored.view;
  const parsed = mapViewportSchema.safeParse(stored);
  let read: MapDocument['view'];
  if (parsed.success) read = parsed.data;
  else {
    // A readable centre keeps its place; a zoom that is not a finite number opens at 0.
    const center = isStoredEntry(stored) ? pointSchema.safeParse(stored.center) : null;
    const zoom = isStoredEntry(stored) ? finiteNumber.safeParse(stored.zoom) : null;
    read = {
      ...(isStoredEntry(stored) ? stored : {}),
      center: center?.success ? center.data : defaultCenter(basemapId),
      zoom: zoom?.success ? Math.min(MAX_MAP_ZOOM, Math.max(MIN_MAP_ZOOM, zoom.data)) : NEW_MAP_VIEW.zoom,
    };
  }
  draft.set('view', read);
  // Mended only for showing: the stored view goes back with the map until the user changes the view.
  if (!isViewAsStored(read, stored)) draft.held.fields.view = { stored, read };
}

function isFinitePoint(value: unknown): boolean {
  if (typeof value !== 'object' || value === null) return false;
  const { x, y } = value as { x?: unknown; y?: unknown };
  return typeof x === 'number' && typeof y === 'number' && Number.isFinite(x) && Number.isFinite(y);
}

/**
 * A shape through its schema. A list of points that holds only finite points
 * is checked in one pass and kept as the very list stored, rather than built
 * anew point by point: a map of long freehand lines holds hundreds of
 * thousands of them.
 */
const shapeReader: EntryReader = {
  safeParse(entry) {
    const points = isStoredEntry(entry) ? entry.points : undefined;
    if (!Array.isArray(points) || points.length > MAX_POINTS_PER_SHAPE || !points.every(isFinitePoint)) {
      return mapShapeSchema.safeParse(entry);
    }
    const parsed = mapShapeSchema.safeParse({ ...(entry as StoredEntry), points: [] });
    return parsed.success ? { success: true, data: { ...parsed.data, points } } : { success: false };
  },
};

/** The map as the page uses it, or its refusal. Never throws on a stored value of any shape. */
export function readMap(stored: unknown): MapRead {
  if (!isStoredEntry(stored)) return { ok: false, id: null, caseId: null, name: '' };
  const id = typeof stored.id === 'string' ? stored.id : null;
  const caseId = typeof stored.caseId === 'string' ? stored.caseId : null;
  const name = textOf(stored.name);
  const refused: MapRead = { ok: false, id, caseId, name };
  if (id === null || caseId === null) return refused;
  if (typeof stored.basemap !== 'string' || !BASEMAP_IDS.includes(stored.basemap as MapDocument['basemap'])) return refused;

  const draft = new RecordDraft(stored);
  if (!draft.list('shapes', shapeReader)) return refused;
  draft.field('name', nameText, 'Mapa');
  draft.field('style', nameText, '');
  draft.field('showPlaces', z.boolean().optional().default(true), true);
  draft.field('placeIds', idList(MAX_PLACES).optional(), []);
  draft.field('showAllPlaces', z.boolean().optional(), undefined);
  draft.field('placePinScale', symbolScale, undefined);
  draft.field('placeLabelScale', symbolScale, undefined);
  draft.field('showBts', z.boolean().optional(), undefined);
  draft.field('bts', mapBtsOptionsSchema.optional(), undefined);
  draft.field('createdAt', finiteNumber, 0);
  draft.field('updatedAt', finiteNumber, 0);
  readView(draft, stored.basemap as MapDocument['basemap']);
  // The legacy switch is read as the choice it stands for, as every reader does.
  const map = migrateMapBts(draft.result() as unknown as MapDocument);
  return {
    ok: true,
    map,
    held: draft.held,
    skipped: draft.skipped.shapes ?? 0,
    // A mended view is no loss the case drawer need name.
    heldFields: draft.heldFields().filter((field) => field !== 'view'),
  };
}

/**
 * Every map of a load, as the page uses them: the refused ones left out and
 * named in the case drawer, what was held noted in `held` for the writes.
 */
export function enteringMaps(stored: readonly unknown[], source: string, held?: HeldRecords): MapDocument[] {
  return enteringRecords('map', stored, source, held, (record) => {
    const read = readMap(record);
    if (!read.ok) return read;
    const { map } = read;
    const partial = { id: map.id, caseId: map.caseId, name: map.name, skipped: read.skipped, heldFields: read.heldFields };
    return { ok: true, record: map, held: read.held, read: partial };
  });
}
