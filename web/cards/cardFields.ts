// Which optional fields a record card offers and shows, and whether the
// text-size commands affect an element.
import type { BoardElement, BoardElementKind } from '../model/boardRecords';

export interface CardField {
  key: string;
  label: string;
}

const field = (key: string, label: string): CardField => Object.freeze({ key, label });

export const FAMILY_FIELD = field('family', 'Rodzina / ekipa');
export const PHONE_FIELD = field('phone', 'Telefon');
export const NATIONALITY_FIELD = field('nationality', 'Narodowość');
export const RELATIONS_FIELD = field('relations', 'Powiązania');
export const NOTES_FIELD = field('notes', 'Notatki');
export const CATEGORY_FIELD = field('category', 'Kategoria');
export const DESCRIPTION_FIELD = field('description', 'Opis');
export const WHEN_FIELD = field('when', 'Data i godzina');
export const PLACE_FIELD = field('place', 'Miejsce');
export const PERSONS_FIELD = field('persons', 'Osoby');
/** Offered by every record card, always last. */
export const STAMP_FIELD = field('stamp', 'Pieczątka');

/** Never offered, always shown: the picture of a person card and of a place card. */
export const ALWAYS_SHOWN_FIELDS: readonly string[] = Object.freeze(['photo', 'media']);

/** Shown while an element has no `shown` list. */
export const DEFAULT_SHOWN_FIELDS: Readonly<Partial<Record<BoardElementKind, readonly string[]>>> = Object.freeze({
  person: ['notes'],
  placeCard: ['description'],
  eventCard: ['description'],
});

/** The kinds the quick actions bar treats as having text when its caller does not say. */
export const TEXT_SCALE_KINDS: readonly BoardElementKind[] = Object.freeze([
  'note',
  'chronicleCard',
  'eventCard',
  'person',
  'placeCard',
  'recording',
]);

/** What `isFieldShown` reads of an element. */
export interface FieldsOwner {
  kind: BoardElementKind;
  shown?: readonly string[];
}

export function isFieldShown(element: FieldsOwner, key: string): boolean {
  if (ALWAYS_SHOWN_FIELDS.includes(key)) return true;
  const { shown } = element;
  if (shown !== undefined) return shown.includes(key);
  return DEFAULT_SHOWN_FIELDS[element.kind]?.includes(key) ?? false;
}

/** The fields the card offers in its current display and theme. */
export function cardFields(element: BoardElement, isPaper: boolean): CardField[] {
  if (element.kind === 'person') {
    if (element.display === 'photo') return [STAMP_FIELD];
    if (element.display === 'basic') return [FAMILY_FIELD, PHONE_FIELD, STAMP_FIELD];
    return [FAMILY_FIELD, PHONE_FIELD, NATIONALITY_FIELD, RELATIONS_FIELD, NOTES_FIELD, STAMP_FIELD];
  }
  if (element.kind === 'placeCard') {
    if (isPaper) {
      return element.display === 'basic'
        ? [CATEGORY_FIELD, DESCRIPTION_FIELD, STAMP_FIELD]
        : [CATEGORY_FIELD, STAMP_FIELD];
    }
    return element.display === 'basic' ? [CATEGORY_FIELD, STAMP_FIELD] : [STAMP_FIELD];
  }
  return [WHEN_FIELD, PLACE_FIELD, PERSONS_FIELD, DESCRIPTION_FIELD, STAMP_FIELD];
}

const hasText = (text: string | undefined): boolean => (text ?? '').trim() !== '';

/** Whether "Mniejszy tekst" and "Większy tekst" change anything on the element. */
export function hasScalableText(element: BoardElement, isPaper: boolean): boolean {
  if (element.kind === 'heading' || element.kind === 'connection') return false;
  if (hasText(element.note) && element.showNote !== false) return true;
  switch (element.kind) {
    case 'note':
    case 'chronicleCard':
    case 'phone':
    case 'recording':
      return true;
    case 'photo':
      return hasText(element.caption);
    case 'person':
    case 'placeCard':
    case 'eventCard':
      return cardFields(element, isPaper).some((entry) => entry.key !== STAMP_FIELD.key && isFieldShown(element, entry.key));
    default:
      return false;
  }
}
