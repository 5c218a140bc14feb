// The person and place dialogs register here. Whenever a registered dialog
// that showed a record closes or switches to another record, the followers
// run (the pending mention renames apply at once).
import { createSlotFamily } from '../../model/slot';

export interface MentionDialogState {
  openId: string | null;
}

export interface MentionDialogStore {
  getState(): MentionDialogState;
  subscribe(listener: (state: MentionDialogState, previous: MentionDialogState) => void): () => void;
}

export type RecordDialogName = 'person' | 'place';

const dialogs = new Set<MentionDialogStore>();
const recordDialogs = createSlotFamily<RecordDialogName, MentionDialogStore>('registerMentionDialog', ['person', 'place']);
const followers = new Set<(store: MentionDialogStore, added: boolean) => void>();

/** Called once for each record dialog store (person, place), under its name; returns the unregistration. */
export function registerMentionDialog(store: MentionDialogStore, name?: RecordDialogName): () => void {
  const emptySlot = name === undefined ? () => {} : recordDialogs[name].fill(store);
  dialogs.add(store);
  followers.forEach((follower) => follower(store, true));
  return () => {
    emptySlot();
    if (!dialogs.delete(store)) return;
    followers.forEach((follower) => follower(store, false));
  };
}

/** Calls onLeave whenever a registered dialog that was open closes or switches; returns the stop. */
export function followMentionDialogs(onLeave: () => void): () => void {
  const subscriptions = new Map<MentionDialogStore, () => void>();
  const follow = (store: MentionDialogStore, added: boolean): void => {
    subscriptions.get(store)?.();
    subscriptions.delete(store);
    if (!added) return;
    subscriptions.set(
      store,
      store.subscribe((state, previous) => {
        if (previous.openId !== null && state.openId !== previous.openId) onLeave();
      }),
    );
  };
  dialogs.forEach((store) => follow(store, true));
  followers.add(follow);
  return () => {
    followers.delete(follow);
    subscriptions.forEach((unsubscribe) => unsubscribe());
    subscriptions.clear();
  };
}
