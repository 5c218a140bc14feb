// The timeline side of the insert dialog: the case's timelines, a new one,
// and inserting the chosen one whole.
import { useEffect, useMemo, useRef, useState } from 'react';
import { timelinesStore, useTimelines } from '../timelines/timelinesStore';
import { docsOfCaseByName } from '../model/useDocRecords';
import { closeInsertDoc, insertDocStore } from './insertDocStore';
import { addTimelineWindow } from './timelineWindowInsert';
import { polishPlural } from '../model/polishPlural';

export const TIMELINE_INSERT_TITLE = 'Wstaw oś czasu';

export function InsertTimelineSide({ caseId }: { caseId: string }) {
  const allTimelines = useTimelines((s) => s.timelines);
  const timelines = useMemo(() => docsOfCaseByName(allTimelines, caseId), [allTimelines, caseId]);
  const [chosenId, setChosenId] = useState<string | null>(null);
  const newButton = useRef<HTMLButtonElement>(null);
  const chosen = timelines.find((timeline) => timeline.id === chosenId) ?? null;

  // With nothing to choose the first thing to do is to make a timeline.
  const isEmptyAtOpening = useRef(timelines.length === 0);
  useEffect(() => {
    if (isEmptyAtOpening.current) newButton.current?.focus();
  }, []);

  const createNew = () => setChosenId(timelinesStore.getState().createTimeline(caseId, 'Oś czasu'));
  const insert = () => {
    if (chosen !== null && addTimelineWindow(chosen.id, insertDocStore.getState().at)) closeInsertDoc();
  };

  return (
    <>
      <div className="mi-body single">
        <div className="mi-side">
          {timelines.length === 0 ? (
            <p className="pe-empty">Brak osi czasu w tych quovrach.</p>
          ) : (
            <div className="mi-list" role="group" aria-label="Osie czasu quovr">
              {timelines.map((timeline) => (
                <button
                  key={timeline.id}
                  type="button"
                  className={timeline.id === chosenId ? 'is-active' : undefined}
                  aria-pressed={timeline.id === chosenId}
                  onClick={() => setChosenId(timeline.id)}
                >
                  <span className="mi-name">
                    {timeline.name}
                    <small>{polishPlural(timeline.events.length, 'wydarzenie', 'wydarzenia', 'wydarzeń')}</small>
                  </span>
                </button>
              ))}
            </div>
          )}
          <button ref={newButton} type="button" onClick={createNew}>
            + Nowa oś czasu
          </button>
        </div>
      </div>
      <div className="modal-actions">
        <button type="button" className="primary" disabled={chosen === null} onClick={insert}>
          Wstaw całą oś
        </button>
        <button type="button" onClick={closeInsertDoc}>
          Anuluj
        </button>
      </div>
    </>
  );
}
