// Small element records for the card tests.
import type {
  BoardLinkElement,
  EventCardElement,
  HeadingElement,
  NoteElement,
  PersonCardElement,
  PhotoElement,
  PlaceCardElement,
} from '../model/boardRecords';

const base = { x: 0, y: 0, rotation: 0, z: 0 };

export const noteEl = (patch: Partial<NoteElement> = {}): NoteElement => ({
  ...base,
  id: 'n',
  kind: 'note',
  width: 220,
  height: 160,
  text: '',
  font: 'caveat',
  color: '#fff',
  ...patch,
});

export const headingEl = (patch: Partial<HeadingElement> = {}): HeadingElement => ({
  ...base,
  id: 'h',
  kind: 'heading',
  width: 400,
  height: 70,
  text: 'NAGŁÓWEK',
  font: 'courier-prime',
  size: 48,
  ...patch,
});

export const photoEl = (patch: Partial<PhotoElement> = {}): PhotoElement => ({
  ...base,
  id: 'ph',
  kind: 'photo',
  width: 240,
  height: 200,
  imageId: 'img',
  caption: '',
  ...patch,
});

export const personEl = (patch: Partial<PersonCardElement> = {}): PersonCardElement => ({
  ...base,
  id: 'p',
  kind: 'person',
  width: 240,
  height: 300,
  personId: 'person',
  display: 'basic',
  ...patch,
});

export const placeEl = (patch: Partial<PlaceCardElement> = {}): PlaceCardElement => ({
  ...base,
  id: 'pl',
  kind: 'placeCard',
  width: 260,
  height: 200,
  placeId: 'place',
  display: 'basic',
  ...patch,
});

export const eventEl = (patch: Partial<EventCardElement> = {}): EventCardElement => ({
  ...base,
  id: 'e',
  kind: 'eventCard',
  width: 260,
  height: 190,
  eventId: 'event',
  display: 'basic',
  ...patch,
});

export const boardLinkEl = (patch: Partial<BoardLinkElement> = {}): BoardLinkElement => ({
  ...base,
  id: 'bl',
  kind: 'boardLink',
  width: 260,
  height: 150,
  boardId: 'sub',
  ...patch,
});
