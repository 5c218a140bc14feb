import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import type { TimelineWindowElement } from '../model/boardRecords';
import { registerDocStore } from '../model/docStores';
import { newTimelineWindow } from '../model/elementFactories';
import { getOwn } from '../model/recordHelpers';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import { workspaceStore } from '../model/workspaceStore';
import { addTimelineWindow } from './timelineWindowInsert';
import { setTimelineWindowRange, zoomedWindowRange } from './timelineWindowRange';

const HOUR = 3600000;
let stop: () => void;
let boardId: string;

beforeEach(() => {
  const s = workspaceStore.getState();
  const caseA = s.createCase('A');
  const caseB = s.createCase('B');
  boardId = s.createBoard(caseA, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
  const own: Timeline = { ...newTimeline(caseA, 'Noc'), id: 'own', view: { start: 0, end: 10 * HOUR } };
  own.events = [{ ...newTimelineItem(2 * HOUR, 'Trop'), id: 'i1' }, { ...newTimelineItem(5 * HOUR, 'Trop'), id: 'i2', end: 6 * HOUR }];
  const foreign: Timeline = { ...newTimeline(caseB, 'Obca'), id: 'foreign' };
  stop = registerDocStore('timelines', createStore(() => ({ timelines: { own, foreign } })) as never);
});

afterEach(() => stop());

const elements = () => getOwn(workspaceStore.getState().boards, boardId)?.elements ?? [];

describe('addTimelineWindow', () => {
  it('puts a 560 × 220 window centred on the point, showing every item, selected, as one undo step', () => {
    expect(addTimelineWindow('own', { x: 1000, y: 600 })).toBe(true);
    const el = elements().at(-1) as TimelineWindowElement;
    expect(el).toMatchObject({ kind: 'timelineWindow', timelineId: 'own', x: 720, y: 490, width: 560, height: 220 });
    expect(el.range.start).toBeLessThan(2 * HOUR);
    expect(el.range.end).toBeGreaterThan(6 * HOUR);
    expect(workspaceStore.getState().selection).toEqual([el.id]);
    workspaceStore.getState().undo();
    expect(elements()).toHaveLength(0);
  });

  it.each([
    ['a timeline of another case', 'foreign'],
    ['a timeline that is gone', 'gone'],
  ])('refuses %s and changes nothing', (_name, timelineId) => {
    expect(addTimelineWindow(timelineId, { x: 0, y: 0 })).toBe(false);
    expect(elements()).toHaveLength(0);
    expect(workspaceStore.getState().canUndo()).toBe(false);
  });
});

describe('the range of a timeline window', () => {
  it.each([
    ['in', 1, 1 / 1.25],
    ['out', -1, 1.25],
  ] as const)('zooms %s about the middle of the content by 1.25', (_name, step, factor) => {
    const el = newTimelineWindow({ x: 0, y: 0 }, 'own', { start: 0, end: 10 * HOUR });
    const next = zoomedWindowRange(el, 'pd', step);
    expect(next.end - next.start).toBeCloseTo(10 * HOUR * factor, 0);
    expect((next.start + next.end) / 2).toBeCloseTo(5 * HOUR, 0);
  });

  it('is set as one recorded step', () => {
    const el = newTimelineWindow({ x: 0, y: 0 }, 'own', { start: 0, end: HOUR });
    workspaceStore.getState().changeBoard((board) => ({ ...board, elements: [el] }), { record: false });
    setTimelineWindowRange(el.id, { start: HOUR, end: 3 * HOUR });
    expect((elements()[0] as TimelineWindowElement).range).toEqual({ start: HOUR, end: 3 * HOUR });
    workspaceStore.getState().undo();
    expect((elements()[0] as TimelineWindowElement).range).toEqual({ start: 0, end: HOUR });
  });
});
