// The rules of an event's two times as the event form applies them: the
// store keeps an end only after the start, so the form says when a new start
// drops the end and refuses an end that would be dropped.

export const END_DROPPED_MESSAGE = '„Do” usunięto: nie jest po nowym „Kiedy”.';
export const END_NOT_AFTER_START_MESSAGE = '„Do” musi być po „Kiedy”.';

/** The message of a new start: the end goes when the new start is none or not before it. */
export function startChangeMessage(end: number | null, newStart: number | null): string | null {
  if (end === null) return null;
  return newStart === null || newStart >= end ? END_DROPPED_MESSAGE : null;
}

/** Why a new end is refused, or null when it may be written (clearing always may). */
export function endRefusal(start: number | null, newEnd: number | null): string | null {
  if (newEnd === null) return null;
  return start !== null && newEnd > start ? null : END_NOT_AFTER_START_MESSAGE;
}
