import { beforeEach, describe, expect, it } from 'vitest';
import type { CaseEvent } from '../model/registryRecords';
import { MAX_EVENTS_PER_CASE } from '../model/limits';
import { newCaseEvent } from '../model/recordFactories';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from './caseEventsStore';
import { createEventAndOpen } from './createEventAndOpen';
import { closeEventEditor, eventEditorStore, openEventEditor } from './recordDialogStores';
import { byId } from './registryStoreKit';

const toastTexts = () => workspaceStore.getState().toasts.map((t) => `${t.kind}: ${t.text}`);

function fillCase(caseId: string, count: number): Record<string, CaseEvent> {
  return byId(Array.from({ length: count }, () => newCaseEvent(caseId)));
}

beforeEach(() => {
  caseEventsStore.setState({ events: {} });
  workspaceStore.setState({ toasts: [] });
  closeEventEditor();
});

describe('createEventAndOpen', () => {
  it('creates the event in the case and opens it as a fresh draft without onCancel', () => {
    const id = createEventAndOpen('A', { title: 'Napad', start: 1000 });
    expect(id).not.toBeNull();
    expect(caseEventsStore.getState().events[id!]).toMatchObject({ caseId: 'A', title: 'Napad', start: 1000 });
    expect(eventEditorStore.getState()).toEqual({ openId: id, fresh: {} });
    expect(toastTexts()).toEqual([]);
  });

  it('leaves the dialog alone when asked not to open it', () => {
    openEventEditor('other');
    const id = createEventAndOpen('A', {}, { open: false });
    expect(caseEventsStore.getState().events[id!]).toBeDefined();
    expect(eventEditorStore.getState()).toEqual({ openId: 'other', fresh: null });
  });

  it('at the case limit shows the limit toast, adds nothing and opens nothing', () => {
    const full = fillCase('A', MAX_EVENTS_PER_CASE);
    caseEventsStore.setState({ events: full });
    expect(createEventAndOpen('A', { title: 'za dużo' })).toBeNull();
    expect(caseEventsStore.getState().events).toBe(full);
    expect(eventEditorStore.getState().openId).toBeNull();
    expect(toastTexts()).toEqual(['error: Osiągnięto limit 5000 wydarzeń w quovrach.']);
  });

  it('counts the limit per case', () => {
    caseEventsStore.setState({ events: fillCase('A', MAX_EVENTS_PER_CASE) });
    const id = createEventAndOpen('B');
    expect(caseEventsStore.getState().events[id!]?.caseId).toBe('B');
    expect(Object.keys(caseEventsStore.getState().events)).toHaveLength(MAX_EVENTS_PER_CASE + 1);
  });
});
