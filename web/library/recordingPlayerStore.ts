// Which recording card's player is open: set by the card's double click and
// its menu and quick action; the player closes it again.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';

export interface RecordingPlayerState {
  /** The id of the recording element whose player is open. */
  openId: string | null;
}

export const recordingPlayerStore = createStore<RecordingPlayerState>()(() => ({ openId: null }));

export function openRecordingPlayer(id: string): void {
  recordingPlayerStore.setState({ openId: id });
}

export function closeRecordingPlayer(): void {
  recordingPlayerStore.setState({ openId: null });
}

export function useRecordingPlayer<T>(selector: (state: RecordingPlayerState) => T): T {
  return useStore(recordingPlayerStore, selector);
}
