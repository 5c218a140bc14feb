// While a board export renders, the map windows inside its regions draw their
// tiles finer by the export's scale; everywhere else, and outside an export,
// a map window draws at detail 1.
import { create } from 'zustand';

export interface ExportDetailState {
  factor: number;
  ids: ReadonlySet<string>;
}

const NONE: ReadonlySet<string> = new Set();

export const exportDetailStore = create<ExportDetailState>(() => ({ factor: 1, ids: NONE }));

/** The tile detail of one map window: the export's factor when it is listed, else 1. */
export function exportDetailFor(state: ExportDetailState, elementId: string): number {
  return state.ids.has(elementId) ? state.factor : 1;
}

/** Marks the map windows an export renders, at the export's scale (never below 1). */
export function setExportDetail(factor: number, ids: Iterable<string>): void {
  exportDetailStore.setState({ factor: Math.max(1, factor), ids: new Set(ids) });
}

export function resetExportDetail(): void {
  exportDetailStore.setState({ factor: 1, ids: NONE });
}
