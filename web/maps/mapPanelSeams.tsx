// What the map editor's side panel takes from the floors above the maps: the
// place panel, the collapsible section, the note field with mention
// suggestions, the links list and the mention lists of a text. Each is
// installed as its module loads; until then a place shows no panel, a
// section is a plain titled box, the note and links are not shown and a
// text keeps the mention lists it had.
import type { ComponentType, ReactNode } from 'react';
import type { AnnotationFields } from '../model/boardRecords';
import type { LinkEndpoint, MapDocument } from '../model/registryRecords';
import type { MapMentionLists } from './mapEditorSeams';

export interface MapPlacePanelProps {
  map: MapDocument;
  placeId: string;
}

export interface MapShapeNoteProps {
  /** The shape's own text the mentions are read from besides the note. */
  text: string;
  item: AnnotationFields;
  onChange(note: string, mentions: MapMentionLists): void;
  onBlur(): void;
}

export interface MapPanelParts {
  PlacePanel: ComponentType<MapPlacePanelProps> | null;
  Section: ComponentType<{ title: string; children?: ReactNode }>;
  ShapeNote: ComponentType<MapShapeNoteProps> | null;
  LinksSection: ComponentType<{ self: LinkEndpoint }> | null;
  textMentions(text: string, note: string, previous: AnnotationFields): MapMentionLists;
}

function PlainSection({ title, children }: { title: string; children?: ReactNode }) {
  return (
    <div className="panel-section">
      <h3 className="props-title">{title}</h3>
      {children}
    </div>
  );
}

const DEFAULT_PARTS: MapPanelParts = {
  PlacePanel: null,
  Section: PlainSection,
  ShapeNote: null,
  LinksSection: null,
  textMentions: (_text, _note, previous) => ({ mentions: previous.mentions ?? [], places: previous.places ?? [] }),
};

let parts: MapPanelParts = DEFAULT_PARTS;

/** Installs the parts given; null puts back the stand-ins. */
export function setMapPanelParts(given: Partial<MapPanelParts> | null): void {
  parts = given ? { ...parts, ...given } : DEFAULT_PARTS;
}

/** The installed parts, read at each render. */
export function mapPanelParts(): MapPanelParts {
  return parts;
}
