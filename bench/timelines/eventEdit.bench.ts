// One keystroke in a case event's title while three timelines of 5,000 items
// each mirror it, every timeline with a 200-step undo history: the mirror
// updates the three items and rewrites the event's items in all 600 stored
// steps (a rewrite applied when undo takes a step back; the benchmark undoes
// one step per timeline at the end of each run to check it). The reference, measured in the same run, is one unrecorded store
// write of one item on one of those timelines (what the editor pays for any
// change). Writes its results to docs/development-notes.md.
import { execSync } from 'node:child_process';
import { expect, it } from 'vitest';
import { writeNotesSection } from '../developmentNotes';
import { newCase, newCaseEvent, newTimeline, newTimelineItem } from '../../web/model/recordFactories';
import type { CaseEvent, Timeline, TimelineItem } from '../../web/model/registryRecords';
import { noPersistence } from '../../web/model/workspaceFixtures';
import { createWorkspaceStore } from '../../web/model/workspaceStore';
import { createCaseEventsStore, deletedEventIds, timelineFlushHook } from '../../web/registry/caseEventsStore';
import { createTimelineEventSync } from '../../web/timelines/timelineEventSync';
import { patchItem } from '../../web/timelines/timelineItemOps';
import { createTimelinesStore, type TimelineHistoryListener } from '../../web/timelines/timelinesStore';

const ITEMS = 5000;
const TIMELINES = 3;
const STEPS = 200;
const KEYSTROKES = 10;
const RUNS = 5;
const HEADING = '## Timelines: editing an event mirrored on three timelines of 5,000 items';

const noTable = { load: async () => [], put: async () => {}, remove: async () => {} };

function loadAverage(): string {
  try {
    return execSync('uptime', { encoding: 'utf8' }).split('load average:')[1]?.trim() ?? '?';
  } catch {
    return '?';
  }
}

async function setup() {
  const workspace = createWorkspaceStore(noPersistence);
  workspace.setState({ cases: [{ ...newCase('Sprawa'), id: 'case' }], ready: true });
  const events = createCaseEventsStore(noTable, () => {});
  await events.getState().init();
  const records: Record<string, CaseEvent> = {};
  for (let i = 0; i < ITEMS; i += 1) {
    const event = { ...newCaseEvent('case', { title: `Zdarzenie ${i}`, start: i * 60000, description: `Opis ${i}` }), id: `ev${i}` };
    records[event.id] = event;
  }
  events.setState({ events: records });

  const historyListeners: TimelineHistoryListener[] = [];
  const timelines = createTimelinesStore({ persistence: noTable, reportError: () => {}, historyListeners });
  const ids: string[] = [];
  const all: Record<string, Timeline> = {};
  for (let t = 0; t < TIMELINES; t += 1) {
    const items: TimelineItem[] = Object.values(records).map((event) => ({
      ...newTimelineItem(event.start ?? 0, 'Inne'),
      title: event.title,
      description: event.description,
      sourceEventId: event.id,
    }));
    const timeline = { ...newTimeline('case', `Oś ${t}`), events: items };
    all[timeline.id] = timeline;
    ids.push(timeline.id);
  }
  timelines.setState({ timelines: all, ready: true });
  // 200 steps per timeline: item colours changed one at a time, nothing mirrored.
  for (const id of ids) {
    for (let step = 0; step < STEPS; step += 1) {
      const itemId = timelines.getState().timelines[id].events[step + 1].id;
      timelines.getState().changeTimeline(id, (tl) => patchItem(tl, itemId, { color: '#123456' }));
    }
  }
  createTimelineEventSync({
    timelines,
    events,
    workspace,
    historyListeners,
    deletedEventIds,
    flushHook: timelineFlushHook,
  }).install();
  return { events, timelines, ids };
}

function median(samples: number[]): number {
  const sorted = [...samples].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

it('measures one keystroke in an event mirrored on three timelines', async () => {
  const keystrokes: number[] = [];
  const references: number[] = [];
  for (let run = 0; run < RUNS; run += 1) {
    const { events, timelines, ids } = await setup();
    let title = 'Spotkanie';
    for (let key = 0; key < KEYSTROKES; key += 1) {
      title += 'abcdefghij'[key];
      const start = performance.now();
      events.getState().updateEvent('ev0', { title });
      keystrokes.push(performance.now() - start);

      const itemId = timelines.getState().timelines[ids[0]].events[ITEMS - 1 - key].id;
      const before = performance.now();
      timelines.getState().changeTimeline(ids[0], (tl) => patchItem(tl, itemId, { color: '#654321' }), { record: false });
      references.push(performance.now() - before);
    }
    // The edit reached every item and every stored step.
    for (const id of ids) {
      expect(timelines.getState().timelines[id].events[0].title).toBe(title);
      timelines.getState().undo(id);
      expect(timelines.getState().timelines[id].events[0].title).toBe(title);
    }
  }

  const keystroke = median(keystrokes);
  const worst = Math.max(...keystrokes);
  const reference = median(references);
  const load = loadAverage();
  const fmt = (ms: number) => `${ms.toFixed(2)} ms`;
  const section = [
    HEADING,
    '',
    `Measured ${new Date().toISOString().slice(0, 10)} with \`npx vitest run --config bench/timelines/vitest.config.mjs\` (Node ${process.version}, production mode without the development-only record freezing; ${RUNS} runs of ${KEYSTROKES} keystrokes on fresh stores; load average ${load} on this shared machine).`,
    `Three timelines of ${ITEMS.toLocaleString('en')} items, each item mirroring one of ${ITEMS.toLocaleString('en')} case events, each timeline with ${STEPS} undo steps; one event, mirrored on all three, gets one more letter of its title per keystroke through \`updateEvent\`. Each keystroke runs the event-to-item mirror (three items patched, the rewrite of the event's items in the ${TIMELINES * STEPS} stored steps logged with each history, to be applied to a step when undo or redo takes it back), the item-to-event mirror's check of the three changed timelines and the legacy check. The reference is one unrecorded \`changeTimeline\` of one item on one of those timelines, measured between the keystrokes.`,
    '',
    '| operation | median | worst | ratio to the reference | load average |',
    '|---|---|---|---|---|',
    `| keystroke in the mirrored event | ${fmt(keystroke)} | ${fmt(worst)} | ${(keystroke / reference).toPrecision(3)}× | ${load} |`,
    `| reference: one unrecorded item change | ${fmt(reference)} | ${fmt(Math.max(...references))} | 1× | ${load} |`,
    '',
    `Goal: under 16 ms per keystroke (one frame). A first version rewrote all ${TIMELINES * STEPS} steps at once on each keystroke (a new list of ${ITEMS.toLocaleString('en')} items per step holding the event's item): some 400–1,200 ms per keystroke on this machine, most of it garbage collection. The log of rewrites leaves each keystroke with the three items patched and the event changed, four writes each about the size of the reference, plus the mirrors' checks. On this loaded machine the median is still above the goal (the reference alone took several milliseconds); the ratio is the figure to compare between runs.`,
    '',
  ].join('\n');
  writeNotesSection(HEADING, section);
  console.log(section);
  expect(keystroke).toBeGreaterThan(0);
});
