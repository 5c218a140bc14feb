import { useState } from 'react';
import { useActiveDocument } from '../../model/activeDocumentStore';
import { MAX_ACTIVITY_ENTRIES, useActivityLog } from '../../model/activityLog';
import type { ActivityEntry } from '../../model/activityTypes';
import { useWorkspace } from '../../model/workspaceStore';
import { docCaseId } from '../../model/docCaseId';
import { dateTimeParts } from '../../model/dateTime';
import { useConfirm } from '../../ui/ConfirmProvider';
import { ICON_SIZE_LIST, ICONS } from '../../ui/icons';
import { newTabClickHandlers } from '../tabs/docOpenHandlers';
import { useBoardOutlines } from '../../model/boardOutline';
import { useMaps, useTimelines } from '../../model/useDocRecords';
import { Tooltip } from '../../ui/Tooltip';
import { activityPlace, type PlaceNameSources } from './activityPlace';
import { chooseActivityEntry } from './chooseActivityEntry';

export const ONLY_CASE_LABEL = 'Tylko te quovra';
export const UNDO_HINT = 'Cofanie: Ctrl+Z w dokumencie';
export const CLEAR_LABEL = 'Wyczyść dziennik';
export const CLEAR_QUESTION = 'Wyczyścić dziennik zmian? Same zmiany w quovrach zostają.';
export const EMPTY_TEXT = `Tu pojawią się ostatnie zmiany (do ${MAX_ACTIVITY_ENTRIES}).`;

function ActivityItem({ entry, sources }: { entry: ActivityEntry; sources: PlaceNameSources }) {
  const where = activityPlace(entry, sources);
  const KindIcon = entry.doc ? ICONS[entry.doc.kind] : null;
  return (
    <li>
      <button
        type="button"
        className="activity-item"
        {...newTabClickHandlers((newTab) => chooseActivityEntry(entry, newTab))}
      >
        <span className="activity-time">{dateTimeParts(entry.at).time}</span>
        <span className="activity-kind">{KindIcon ? <KindIcon size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" /> : null}</span>
        <span className="activity-label">{entry.label}</span>
        {where !== '' ? <span className="activity-where">{where}</span> : null}
      </button>
    </li>
  );
}

/** The latest changes, newest first, each leading back to what it changed. */
export function ActivityDrawer() {
  const entries = useActivityLog((s) => s.entries);
  const confirm = useConfirm();
  const [onlyThisCase, setOnlyThisCase] = useState(false);
  const doc = useActiveDocument((s) => s.doc);
  const cases = useWorkspace((s) => s.cases);
  const boards = useBoardOutlines();
  const maps = useMaps();
  const timelines = useTimelines();
  const caseId = docCaseId(doc, boards, maps, timelines);
  const sources: PlaceNameSources = { cases, boards, maps, timelines };
  const shown = onlyThisCase && caseId !== null ? entries.filter((entry) => entry.caseId === caseId) : entries;

  const clear = async () => {
    if (await confirm(CLEAR_QUESTION, { ok: 'Wyczyść' })) useActivityLog.getState().clear();
  };

  return (
    <div className="activity">
      <div className="activity-tools">
        <label>
          <input
            type="checkbox"
            checked={onlyThisCase}
            disabled={caseId === null}
            onChange={(event) => setOnlyThisCase(event.target.checked)}
          />
          {ONLY_CASE_LABEL}
        </label>
        <Tooltip label={UNDO_HINT}>
          <span className="activity-info" tabIndex={0} role="img" aria-label={UNDO_HINT}>
            <ICONS.hint size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" />
          </span>
        </Tooltip>
        <button type="button" disabled={entries.length === 0} onClick={() => void clear()}>
          {CLEAR_LABEL}
        </button>
      </div>
      {shown.length === 0 ? (
        <p className="activity-empty">{EMPTY_TEXT}</p>
      ) : (
        <ul className="activity-list" aria-label="Ostatnie zmiany">
          {shown.map((entry, position) => (
            <ActivityItem key={`${entry.at}:${position}`} entry={entry} sources={sources} />
          ))}
        </ul>
      )}
    </div>
  );
}
