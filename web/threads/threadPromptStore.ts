// Questions a new thread raises: the stay bubble of a person–place thread and
// whether to replace an event's place.
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';

export interface StayBubbleRequest {
  boardId: string;
  connectionId: string;
  personId: string;
  placeId: string;
}

export interface PlaceSwapRequest {
  eventId: string;
  placeId: string;
}

export interface ThreadPromptState {
  bubble: StayBubbleRequest | null;
  swap: PlaceSwapRequest | null;
}

export const threadPromptStore = createStore<ThreadPromptState>()(() => ({ bubble: null, swap: null }));

export function useThreadPrompt<T>(selector: (state: ThreadPromptState) => T): T {
  return useStore(threadPromptStore, selector);
}

export function closeStayBubble(): void {
  if (threadPromptStore.getState().bubble !== null) threadPromptStore.setState({ bubble: null });
}
