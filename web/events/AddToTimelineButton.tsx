// "Dodaj na oś czasu…" of an event: opens the timelines' menu below itself,
// for a dated event only.
import type { CaseEvent } from '../model/registryRecords';
import { ICON_SIZE_LIST, ICONS } from '../ui/icons';
import { eventDisplayTitle } from '../registry/eventDisplayTitle';
import { openAddToTimelineMenuBelow } from '../timelines/addToTimelineMenus';

export const ADD_TO_TIMELINE_LABEL = 'Dodaj na oś czasu…';
export const SET_DATE_FIRST = 'Najpierw ustaw datę wydarzenia';

/** The text button of the event dialog, or with `icon` the timeline icon of an events drawer row. */
export function AddToTimelineButton({ event, icon = false }: { event: CaseEvent; icon?: boolean }) {
  const dated = event.start !== null;
  const title = dated ? (icon ? ADD_TO_TIMELINE_LABEL : undefined) : SET_DATE_FIRST;
  return (
    <button
      type="button"
      className={icon ? 'icon-btn' : undefined}
      aria-haspopup="menu"
      aria-label={icon ? `Dodaj na oś czasu ${eventDisplayTitle(event)}` : undefined}
      title={title}
      disabled={!dated}
      onClick={(click) => openAddToTimelineMenuBelow(click.currentTarget, [event.id], event.caseId)}
    >
      {icon ? <ICONS.timeline size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" /> : ADD_TO_TIMELINE_LABEL}
    </button>
  );
}
