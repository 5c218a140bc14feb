// Drag types of the library drawers and the events drawer. Every such drag
// carries exactly one of them with the record's id as its value, and allows
// only a copy.

/** A photo of the photos drawer; its value is the image's id. */
export const DND_IMAGE = 'application/x-quovra-image';

/** A recording of the recordings drawer; its value is the media record's id. */
export const DND_RECORDING = 'application/x-quovra-recording';

/** A person of the persons drawer; its value is the person's id. */
export const DND_PERSON = 'application/x-quovra-person';

/** A registry place dragged from the places library; its value is the place's id. */
export const DND_PLACE = 'application/x-quovra-place';

/** A case event dragged from the events drawer; its value is the event's id. */
export const DND_EVENT = 'application/x-quovra-event';

/** The library's drag types, in the order a drop reads them. */
export const LIBRARY_DRAG_TYPES: readonly string[] = Object.freeze([DND_IMAGE, DND_RECORDING, DND_PERSON, DND_PLACE, DND_EVENT]);

/** Starts a library drag: the one type with the record's id, copy only. */
export function startLibraryDrag(transfer: DataTransfer, type: string, id: string): void {
  transfer.setData(type, id);
  transfer.effectAllowed = 'copy';
}
