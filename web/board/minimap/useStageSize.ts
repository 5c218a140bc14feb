import { useSyncExternalStore } from 'react';
import { getStageSize, subscribeStageSize, type StageSize } from '../../model/stageSize';

/** The board stage's size, re-rendering when the canvas reports a new one. */
export function useStageSize(): StageSize {
  return useSyncExternalStore(subscribeStageSize, getStageSize, getStageSize);
}
