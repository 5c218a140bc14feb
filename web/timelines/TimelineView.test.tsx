// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import Konva from 'konva';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { Layer, Stage } from 'react-konva';
import { newTimeline, newTimelineItem } from '../model/recordFactories';
import type { Timeline } from '../model/registryRecords';
import { setTheme } from '../ui/theme';
import { stubCanvasContext } from './canvasFixtures';
import type { ThemeId } from '../ui/themes';
import { TIMELINE_ITEMS_NAME, TimelineView } from './TimelineView';
import { PICTURE_MARGIN, type HeldItems } from './timelineItemsPicture';

const HOUR = 3600000;
const VIEW = { start: 0, end: 24 * HOUR };

function timelineOf(count: number): Timeline {
  const events = Array.from({ length: count }, (_, i) => ({
    ...newTimelineItem((i % 48) * (HOUR / 2), 'Trop', '#c0392b'),
    id: `i${i}`,
    end: i % 2 === 0 ? null : (i % 48) * (HOUR / 2) + HOUR,
    title: `Zdarzenie ${i}`,
  }));
  return { ...newTimeline('c', 'Oś'), id: 'tl', events };
}

function drawn(timeline: Timeline, interactive = false): Konva.Stage {
  render(
    <Stage width={1000} height={400}>
      <Layer>
        <TimelineView timeline={timeline} view={VIEW} width={1000} height={400} interactive={interactive} />
      </Layer>
    </Stage>,
  );
  const stage = Konva.stages[Konva.stages.length - 1];
  return stage;
}

/** The item nodes that cast a shadow (the focus glow aside). */
function shadowed(stage: Konva.Stage): Konva.Node[] {
  return stage
    .find('.timeline-event')
    .flatMap((group) => (group as Konva.Group).find((node: Konva.Node) => node instanceof Konva.Shape))
    .filter((node) => !node.hasName('focus-glow') && (node as Konva.Shape).hasShadow());
}

function withTheme(id: ThemeId) {
  act(() => setTheme(id));
}

beforeEach(() => {
  vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(() => stubCanvasContext() as never);
});
afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
});

describe('TimelineView', () => {
  it.each([
    ['crime', 500, true],
    ['crime', 501, false],
    ['pd', 3, false],
  ] as const)('in %s with %i items casts shadows: %s', (theme, count, expected) => {
    withTheme(theme);
    const stage = drawn(timelineOf(count));
    expect(stage.find('.timeline-event').length).toBeGreaterThan(0);
    expect(shadowed(stage).length > 0).toBe(expected);
  });

  it('listens and shows end handles only when interactive', () => {
    withTheme('pd');
    const still = drawn(timelineOf(4));
    const view = still.findOne('.timeline-view') as Konva.Group;
    expect(view.listening()).toBe(false);
    expect(still.find('.timeline-end-handle')).toHaveLength(0);
    cleanup();
    const editor = drawn(timelineOf(4), true);
    expect((editor.findOne('.timeline-view') as Konva.Group).listening()).toBe(true);
    expect(editor.find('.timeline-end-handle').map((node) => node.id())).toEqual(['end:i1', 'end:i3']);
  });

  it('keeps the items laid out at the held view, hidden, and shows their picture at the live view', () => {
    withTheme('pd');
    const timeline = timelineOf(6);
    const canvas = document.createElement('canvas');
    const held: HeldItems = { view: VIEW, picture: { canvas, view: VIEW, width: 1000, height: 400 } };
    // The live view is two hours later: 1000 px per day makes that 83.3 px to the left.
    const live = { start: VIEW.start + 2 * HOUR, end: VIEW.end + 2 * HOUR };
    render(
      <Stage width={1000} height={400}>
        <Layer>
          <TimelineView timeline={timeline} view={live} width={1000} height={400} interactive held={held} />
        </Layer>
      </Stage>,
    );
    const stage = Konva.stages[Konva.stages.length - 1];
    const items = stage.findOne(`.${TIMELINE_ITEMS_NAME}`) as Konva.Group;
    expect(items.visible()).toBe(false);
    const first = stage.findOne('#i0') as Konva.Group;
    // i0 starts at 0: x 0 in the held view.
    expect((first.findOne('Circle') as Konva.Circle).x()).toBe(0);
    const picture = stage.findOne((node: Konva.Node) => node instanceof Konva.Image) as Konva.Image;
    expect(picture.image()).toBe(canvas);
    expect(picture.x()).toBeCloseTo(-PICTURE_MARGIN - 2000 / 24, 6);
    expect(picture.width()).toBeCloseTo(1000 + 2 * PICTURE_MARGIN, 6);
    expect(picture.listening()).toBe(false);
  });
});
