// Drag types the library lists give their rows.

/** A case event dragged from the events drawer; its value is the event's id. */
export const DND_EVENT = 'application/x-quovra-event';
