// The dialog of one case event, following the event editor's store.
import { getOwn } from '../model/recordHelpers';
import type { CaseEvent } from '../model/registryRecords';
import { useCaseEvents } from '../registry/caseEventsStore';
import { AddToTimelineButton } from './AddToTimelineButton';
import { EventForm } from '../registry/events/EventForm';
import { closeEventEditor, useEventEditor } from '../registry/recordDialogStores';
import { RecordDialogFrame } from '../registry/dialogs/RecordDialogFrame';
import { useCloseWhenGone } from '../registry/dialogs/useCloseWhenGone';

export function EventDialog() {
  const openId = useEventEditor((s) => s.openId);
  const fresh = useEventEditor((s) => s.fresh);
  const event: CaseEvent | undefined = useCaseEvents((s) => getOwn(s.events, openId));
  useCloseWhenGone(openId, event !== undefined, closeEventEditor);
  if (openId === null || event === undefined) return null;
  return (
    <RecordDialogFrame kind="event" id={openId} fresh={fresh} middleActions={<AddToTimelineButton event={event} />}>
      <EventForm key={openId} event={event} autoFocus />
    </RecordDialogFrame>
  );
}
