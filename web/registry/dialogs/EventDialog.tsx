// The dialog of one case event, following the event editor's store.
import { getOwn } from '../../model/recordHelpers';
import type { CaseEvent } from '../../model/registryRecords';
import { useCaseEvents } from '../caseEventsStore';
import { AddToTimelineButton } from '../events/AddToTimelineButton';
import { EventForm } from '../events/EventForm';
import { closeEventEditor, useEventEditor } from '../recordDialogStores';
import { RecordDialogFrame } from './RecordDialogFrame';
import { useCloseWhenGone } from './useCloseWhenGone';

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
