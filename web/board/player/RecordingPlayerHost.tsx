// Shows the player of the recording card named by the player's store, while
// that card lies on the active board; otherwise the store is cleared.
import { useEffect } from 'react';
import type { RecordingElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';
import { closeRecordingPlayer, useRecordingPlayer } from '../../library/recordingPlayerStore';
import { RecordingPlayer } from './RecordingPlayer';

export function RecordingPlayerHost() {
  const openId = useRecordingPlayer((state) => state.openId);
  const boardId = useWorkspace((state) => state.activeBoardId);
  const element = useWorkspace((state) => {
    if (openId === null) return undefined;
    const found = getOwn(state.boards, state.activeBoardId)?.elements.find((candidate) => candidate.id === openId);
    return found?.kind === 'recording' ? (found as RecordingElement) : undefined;
  });
  const isGone = openId !== null && element === undefined;

  useEffect(() => {
    if (isGone) closeRecordingPlayer();
  }, [isGone]);

  if (element === undefined || boardId === null) return null;
  // A player belongs to one card on one board: another starts afresh.
  return <RecordingPlayer key={`${boardId}:${element.id}`} el={element} boardId={boardId} />;
}
