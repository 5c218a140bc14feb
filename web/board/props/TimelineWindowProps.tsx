// The controls of a timeline window: its timeline's name, opening the
// timeline, the range steps and the typed range ends.
import type { TimeRange, TimelineWindowElement } from '../../model/boardRecords';
import { caseTimeline } from '../../model/boardTree';
import { openTimelineDocument } from '../../model/activeDocumentStore';
import { useTimelines } from '../../timelines/timelinesStore';
import { fitTimelineView } from '../../timelines/timelineViewOps';
import { MISSING_TIMELINE_TEXT } from '../../cards/WindowFrame';
import { TextDateField } from '../../registry/dateFields/TextDateField';
import { validateRange } from '../../registry/dateFields/validateRange';
import { getTheme } from '../../ui/theme';
import { setTimelineWindowRange, zoomedWindowRange } from '../timelineWindowRange';
import { useActiveBoard } from './panelHooks';

export function TimelineWindowProps({ element }: { element: TimelineWindowElement }) {
  const board = useActiveBoard();
  const timeline = useTimelines((s) => (board ? caseTimeline(s.timelines, element.timelineId, board.caseId) : undefined));
  if (timeline === undefined) return <p className="props-title">{MISSING_TIMELINE_TEXT}</p>;

  const rangeButton = (label: string, range: () => TimeRange | null, disabled = false) => (
    <button
      type="button"
      disabled={disabled}
      onClick={() => {
        const next = range();
        if (next !== null) setTimelineWindowRange(element.id, next);
      }}
    >
      {label}
    </button>
  );
  const commitEnd = (end: 'start' | 'end') => (time: number | null) => {
    if (time === null) return null;
    const range = { ...element.range, [end]: time };
    const refusal = validateRange(range.start, range.end);
    if (refusal === null) setTimelineWindowRange(element.id, range);
    return refusal;
  };

  return (
    <>
      <p className="props-title">{timeline.name}</p>
      <div className="props-actions">
        <button type="button" onClick={() => openTimelineDocument(timeline.id)}>
          Otwórz oś czasu
        </button>
      </div>
      <div className="window-view-row" role="group" aria-label="Zakres okna">
        {rangeButton('Dopasuj do wydarzeń', () => fitTimelineView(timeline.events), timeline.events.length === 0)}
        {rangeButton('Przybliż', () => zoomedWindowRange(element, getTheme(), 1))}
        {rangeButton('Oddal', () => zoomedWindowRange(element, getTheme(), -1))}
        {rangeButton('Ustaw zakres z edytora', () => timeline.view)}
      </div>
      <TextDateField label="Od" value={element.range.start} commit={commitEnd('start')} />
      <TextDateField label="Do" value={element.range.end} commit={commitEnd('end')} />
    </>
  );
}
