// Drag types the library lists give their rows.

/** A case event dragged from the events drawer; its value is the event's id. */
export const DND_EVENT = 'application/x-quovra-event';

/** A registry place dragged from the places library; its value is the place's id. */
export const DND_PLACE = 'application/x-quovra-place';
