import { describe, expect, it } from 'vitest';
import { createBeforeDeleteHandlers } from './beforeDelete';
import { caseDocumentIds, createDocumentHistories, mergeById } from './documentStoreKit';
import { newMap, newTimeline } from './recordFactories';
import { createWorkspaceStore } from './workspaceStore';
import { noPersistence } from './workspaceFixtures';

describe('the document store kit', () => {
  it('merges incoming records over those with their ids, leaving the others and the given map untouched', () => {
    const a = newMap('c1', 'A');
    const b = newMap('c1', 'B');
    const current = Object.freeze({ [a.id]: a, [b.id]: b });
    const renamed = { ...a, name: 'A2' };
    const extra = newMap('c2', 'C');
    const merged = mergeById(current, [renamed, extra]);
    expect(merged).toEqual({ [a.id]: renamed, [b.id]: b, [extra.id]: extra });
    expect(current[a.id]).toBe(a);
  });

  it("lists a case's documents only", () => {
    const kept = newTimeline('c1', 'jedna');
    const other = newTimeline('c2', 'druga');
    expect(caseDocumentIds({ [kept.id]: kept, [other.id]: other }, 'c1')).toEqual([kept.id]);
  });

  it('makes a history on first use, keeps it, and forgets it with the held parts of the document', () => {
    const forgotten: string[] = [];
    const histories = createDocumentHistories(() => ({ steps: [] as number[] }), { forget: (id) => forgotten.push(id) });
    const first = histories.historyOf('m1');
    expect(histories.historyOf('m1')).toBe(first);
    expect(histories.get('m2')).toBeUndefined();
    histories.historyOf('m2');
    histories.forget(['m1']);
    expect(histories.get('m1')).toBeUndefined();
    expect([...histories.all()]).toHaveLength(1);
    expect(forgotten).toEqual(['m1']);
  });
});

describe('before a case is deleted', () => {
  it('runs the handlers one after the other, until removed', async () => {
    const handlers = createBeforeDeleteHandlers();
    const order: string[] = [];
    let release!: () => void;
    handlers.add(async (id) => {
      await new Promise<void>((resolve) => (release = resolve));
      order.push(`first ${id}`);
    });
    const remove = handlers.add((id) => void order.push(`second ${id}`));
    const running = handlers.run('c1');
    await Promise.resolve();
    expect(order).toEqual([]);
    release();
    await running;
    expect(order).toEqual(['first c1', 'second c1']);
    remove();
    const again = handlers.run('c2');
    release();
    await again;
    expect(order).toEqual(['first c1', 'second c1', 'first c2']);
  });

  it('lets the workspace delete the case only once its handlers are done', async () => {
    const workspace = createWorkspaceStore(noPersistence);
    const caseId = workspace.getState().createCase('Sprawa');
    const seen: boolean[] = [];
    workspace.getState().onBeforeDeleteCase(async (id) => {
      seen.push(workspace.getState().cases.some((record) => record.id === id));
    });
    await workspace.getState().deleteCase(caseId);
    expect(seen).toEqual([true]);
    expect(workspace.getState().cases).toEqual([]);
  });
});
