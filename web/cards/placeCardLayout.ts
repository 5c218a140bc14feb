// What a place card shows and where: its short description and category
// line, how its picture area is split between photo and mini map, the
// columns of the paper card, and the view and preview map of the mini map.
import type { MapViewport, PlaceCardElement } from '../model/boardRecords';
import type { MapDocument, Place, PlaceLocation } from '../model/registryRecords';
import type { Basemap } from '../model/basemaps';
import { clampZoom, MIN_FIT_ZOOM } from '../maps/mapZoom';
import { placeAnchor } from '../model/placeLocation';
import { PLACE_CATEGORY_LABELS, placeIcon } from '../model/placeVocabulary';
import type { Box } from './stamps';

export type PlaceMediaKind = 'photo' | 'map' | 'both';

const SHORT_DESCRIPTION_LENGTH = 90;

/** Runs of blanks made one blank, trimmed; past 90 characters the first 89 and "…". */
export function shortDescription(text: string): string {
  const collapsed = text.replace(/\s+/g, ' ').trim();
  const chars = Array.from(collapsed);
  if (chars.length <= SHORT_DESCRIPTION_LENGTH) return collapsed;
  return `${chars.slice(0, SHORT_DESCRIPTION_LENGTH - 1).join('')}…`;
}

/** The place's icon, a blank and its category's label. */
export function placeCategoryLine(place: Pick<Place, 'icon' | 'category'>): string {
  const label = Object.prototype.hasOwnProperty.call(PLACE_CATEGORY_LABELS, place.category)
    ? PLACE_CATEGORY_LABELS[place.category]
    : PLACE_CATEGORY_LABELS.inne;
  return `${placeIcon(place)} ${label}`;
}

export function placeCardMedia(el: Pick<PlaceCardElement, 'media'>): PlaceMediaKind {
  return el.media ?? 'photo';
}

export interface PlaceMediaSplit {
  photo: Box | null;
  map: Box | null;
}

const MEDIA_GAP = 4;

/** Photo and map side by side in a wide box, one above the other otherwise. */
export function splitPlaceMedia(media: PlaceMediaKind, box: Box): PlaceMediaSplit {
  if (media === 'photo') return { photo: box, map: null };
  if (media === 'map') return { photo: null, map: box };
  if (box.width > box.height) {
    const width = (box.width - MEDIA_GAP) / 2;
    return {
      photo: { x: box.x, y: box.y, width, height: box.height },
      map: { x: box.x + width + MEDIA_GAP, y: box.y, width, height: box.height },
    };
  }
  const height = (box.height - MEDIA_GAP) / 2;
  return {
    photo: { x: box.x, y: box.y, width: box.width, height },
    map: { x: box.x, y: box.y + height + MEDIA_GAP, width: box.width, height },
  };
}

export interface PlaceCardColumns {
  /** Width of the picture column. */
  mw: number;
  /** Left edge and width of the text column. */
  tx: number;
  tw: number;
}

const MEDIA_MIN = 92;
const COLUMN_GAP = 12;
const TEXT_MIN = 140;

/** The picture and text columns of the paper `basic` card; 92, 118 and 128 at the default width 260. */
export function placeCardColumns(width: number, pad: number): PlaceCardColumns {
  const n = Math.max(MEDIA_MIN, width - 2 * pad - COLUMN_GAP - TEXT_MIN);
  const mw = Math.min(n, Math.max(MEDIA_MIN, Math.round((width * MEDIA_MIN) / 260)));
  return { mw, tx: pad + mw + COLUMN_GAP, tw: Math.max(0, width - 2 * pad - mw - COLUMN_GAP) };
}

type ZoomBasemap = Pick<Basemap, 'world' | 'sizePx' | 'tileSize' | 'styles'>;

/** About 200 world units across a 1024 px picture at the default zoom. */
export function defaultPlaceMapZoom(basemap: ZoomBasemap): number {
  const { minX, maxX } = basemap.world;
  return clampZoom(basemap, Math.log2((200 * (maxX - minX)) / 614400), MIN_FIT_ZOOM);
}

/** The card's own zoom within the bounds; the default one when it has none or a stored one that is not a finite number. */
export function placeMapZoom(el: Pick<PlaceCardElement, 'mapZoom'>, basemap: ZoomBasemap): number {
  const zoom = el.mapZoom;
  return typeof zoom === 'number' && Number.isFinite(zoom) ? clampZoom(basemap, zoom, MIN_FIT_ZOOM) : defaultPlaceMapZoom(basemap);
}

/** The mini map's view: centred on the place's anchor; null without an anchor. */
export function placeMapView(
  place: Pick<Place, 'location'>,
  el: Pick<PlaceCardElement, 'mapZoom'>,
  basemap: ZoomBasemap,
): MapViewport | null {
  const center = placeAnchor(place);
  return center === null ? null : { center, zoom: placeMapZoom(el, basemap) };
}

/**
 * The map record a mini map draws, stored nowhere: the place's basemap in the
 * card's style, every place layer on, the pin and label scales of the case's
 * first map on that basemap.
 */
export function placePreviewMap(
  el: Pick<PlaceCardElement, 'id' | 'mapStyle'>,
  location: PlaceLocation,
  caseId: string | undefined,
  firstMap: Pick<MapDocument, 'placePinScale' | 'placeLabelScale'> | null,
): MapDocument {
  const preview: MapDocument = {
    id: `preview-${el.id}`,
    caseId: caseId ?? '',
    name: '',
    basemap: location.basemap,
    style: el.mapStyle ?? '',
    showPlaces: true,
    showAllPlaces: true,
    shapes: [],
    view: { center: { x: location.point.x, y: location.point.y }, zoom: 0 },
    createdAt: 0,
    updatedAt: 0,
  };
  if (firstMap?.placePinScale !== undefined) preview.placePinScale = firstMap.placePinScale;
  if (firstMap?.placeLabelScale !== undefined) preview.placeLabelScale = firstMap.placeLabelScale;
  return preview;
}
