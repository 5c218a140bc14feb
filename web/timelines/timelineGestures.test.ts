import Konva from 'konva';
import { beforeEach, describe, expect, it, vi } from 'vitest';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import { MINUTE_MS } from './timeAxis';
import { createTimelineEditorStore } from './timelineEditorStore';
import { createTimelineGestures, type PressInput } from './timelineGestures';
import { createTimelinesStore } from './timelinesStore';
import { pressTargetOf } from './useTimelinePointer';

// 1000 px showing 1000 minutes: a px is a minute, 10 px are 600000 ms.
const WIDTH = 1000;
const VIEW = { start: 0, end: 1000 * MINUTE_MS };

function setup() {
  const base = newTimeline('c', 'Oś');
  const events = [
    { ...newTimelineItem(100 * MINUTE_MS, 'Trop'), id: 'a' },
    { ...newTimelineItem(200 * MINUTE_MS, 'Trop'), id: 'b', end: 260 * MINUTE_MS },
    { ...newTimelineItem(300 * MINUTE_MS, 'Trop'), id: 'c' },
  ];
  const timeline: Timeline = { ...base, id: 'tl', events, view: VIEW };
  const timelines = createTimelinesStore({
    persistence: { load: async () => [], put: async () => undefined, remove: async () => undefined },
    reportError: vi.fn(),
  });
  timelines.setState({ ready: true, timelines: { tl: timeline } });
  const editor = createTimelineEditorStore();
  const beginGesture = vi.spyOn(timelines.getState(), 'beginGesture');
  timelines.setState({ beginGesture });
  const addEventAt = vi.fn();
  const onPanning = vi.fn();
  const gestures = createTimelineGestures({
    timelines,
    editor,
    timelineId: () => 'tl',
    size: () => ({ width: WIDTH, height: 400 }),
    spaceHeld: () => false,
    addEventAt,
    onMarquee: vi.fn(),
    onPanning,
  });
  const starts = () => timelines.getState().timelines.tl.events.map((item) => item.start);
  const press = (input: Partial<PressInput>) =>
    gestures.down({ x: 0, y: 0, button: 0, shift: false, clicks: 1, target: null, ...input });
  return { timelines, editor, gestures, beginGesture, addEventAt, onPanning, starts, press };
}

let s: ReturnType<typeof setup>;
beforeEach(() => {
  s = setup();
});

describe('moving the selection', () => {
  it('begins no step while the delta is still 0 minutes, then moves all selected items from where they were pressed', () => {
    s.editor.getState().setSelection(['a', 'c']);
    s.press({ x: 100, y: 50, target: { kind: 'item', itemId: 'a' } });
    s.gestures.move({ x: 100, y: 60 });
    s.gestures.move({ x: 100.4, y: 60 });
    expect(s.beginGesture).not.toHaveBeenCalled();
    expect(s.starts()).toEqual([100, 200, 300].map((m) => m * MINUTE_MS));

    s.gestures.move({ x: 103.6, y: 60 });
    s.gestures.move({ x: 110.2, y: 60 });
    s.gestures.move({ x: 90, y: 60 });
    s.gestures.up();
    expect(s.beginGesture).toHaveBeenCalledTimes(1);
    expect(s.starts()).toEqual([90, 200, 290].map((m) => m * MINUTE_MS));
    s.timelines.getState().undo('tl');
    expect(s.starts()).toEqual([100, 200, 300].map((m) => m * MINUTE_MS));
    expect(s.timelines.getState().canUndo('tl')).toBe(false);
  });

  it('waits for 3 px of travel before the first step', () => {
    s.press({ x: 100, y: 50, target: { kind: 'item', itemId: 'a' } });
    s.gestures.move({ x: 102.9, y: 50 });
    expect(s.starts()[0]).toBe(100 * MINUTE_MS);
    s.gestures.move({ x: 103, y: 50 });
    expect(s.starts()[0]).toBe(103 * MINUTE_MS);
  });
});

describe('dragging an end', () => {
  it('stops one minute after the start and undoes in one step', () => {
    s.press({ x: 260, y: 300, target: { kind: 'end', itemId: 'b' } });
    expect(s.editor.getState().selection).toEqual(['b']);
    s.gestures.move({ x: 240, y: 300 });
    expect(s.timelines.getState().timelines.tl.events[1].end).toBe(240 * MINUTE_MS);
    s.gestures.move({ x: 0, y: 300 });
    s.gestures.up();
    expect(s.timelines.getState().timelines.tl.events[1].end).toBe(201 * MINUTE_MS);
    expect(s.beginGesture).toHaveBeenCalledTimes(1);
    s.timelines.getState().undo('tl');
    expect(s.timelines.getState().timelines.tl.events[1].end).toBe(260 * MINUTE_MS);
  });

  it('begins nothing while the end stays where it was', () => {
    s.press({ x: 260, y: 300, target: { kind: 'end', itemId: 'b' } });
    s.gestures.move({ x: 260.2, y: 305 });
    s.gestures.up();
    expect(s.beginGesture).not.toHaveBeenCalled();
  });
});

describe('presses on empty canvas', () => {
  it('adds an event at the time of a double click without Shift, and pans with no selection change once moved', () => {
    s.press({ x: 500, clicks: 2 });
    expect(s.addEventAt).toHaveBeenCalledWith('tl', 500 * MINUTE_MS);
    s.editor.getState().setSelection(['a']);
    s.press({ x: 500, clicks: 1 });
    s.gestures.move({ x: 520, y: 0 });
    s.gestures.up();
    expect(s.editor.getState().selection).toEqual(['a']);
    expect(s.timelines.getState().timelines.tl.view).toEqual({ start: -20 * MINUTE_MS, end: 980 * MINUTE_MS });
    expect(s.timelines.getState().canUndo('tl')).toBe(false);
    expect(s.onPanning).toHaveBeenCalledWith(true);
  });

  it('asks the browser to keep out of a middle-button press', () => {
    expect(s.press({ x: 5, button: 1 })).toBe(true);
    expect(s.press({ x: 5, button: 2 })).toBe(false);
  });
});

describe('pressTargetOf', () => {
  it('finds the end handle or the item of the pressed node, the nearer first', () => {
    const stage = new Konva.Group();
    const item = new Konva.Group({ name: 'timeline-event', id: 'x' });
    const handle = new Konva.Rect({ name: 'timeline-end-handle', id: 'end:x' });
    const bar = new Konva.Rect();
    item.add(bar, handle);
    stage.add(item);
    expect(pressTargetOf(handle)).toEqual({ kind: 'end', itemId: 'x' });
    expect(pressTargetOf(bar)).toEqual({ kind: 'item', itemId: 'x' });
    expect(pressTargetOf(stage)).toBeNull();
  });
});
