// The title a case event shows wherever it is listed or drawn.
import type { CaseEvent } from '../model/registryRecords';

export const EVENT_FALLBACK_TITLE = 'Wydarzenie';

/** The title trimmed, or "Wydarzenie" when that is empty. */
export function eventDisplayTitle(event: Pick<CaseEvent, 'title'>): string {
  return event.title.trim() || EVENT_FALLBACK_TITLE;
}
