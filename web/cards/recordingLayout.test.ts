import { describe, expect, it } from 'vitest';
import type { RecordingElement } from '../model/boardRecords';
import { recordingCardHeight, recordingCardLayout } from './recordingLayout';

function recording(patch: Partial<RecordingElement> = {}): RecordingElement {
  return {
    id: 'r',
    kind: 'recording',
    x: 0,
    y: 0,
    width: 320,
    height: 120,
    rotation: 0,
    z: 0,
    mediaId: 'm',
    title: 'Nagranie',
    moments: [],
    ...patch,
  };
}

const fiveMoments = [10, 20, 30, 40, 50].map((t) => ({ t, label: `m${t}` }));

describe('recordingCardLayout', () => {
  it('lays an audio card of 320 × 120 with 5 moments out with two lines and "+3"', () => {
    const layout = recordingCardLayout(recording({ moments: fiveMoments }), { kind: 'audio', hasEvent: false });
    expect(layout).toMatchObject({
      mediaBox: { x: 10, y: 22, width: 44, height: 44 },
      textX: 64,
      titleY: 22,
      titleH: 22,
      metaY: 44,
      momentsY: 72,
      lineH: 17,
      momentLines: ['0:10 m10', '0:20 m20'],
      moreLabel: '+3',
      moreY: 89,
      badgeY: null,
    });
  });

  it('pulls the moments up to the head when a line would not fit below the gap', () => {
    const layout = recordingCardLayout(recording({ height: 90, moments: fiveMoments }), { kind: 'link', hasEvent: false });
    expect(layout.momentsY).toBe(66);
    expect(layout.momentLines).toEqual([]);
    expect(layout.moreLabel).toBe('+5');
  });

  it('keeps at least 60 for the picture of a video and leaves room for the badge', () => {
    const layout = recordingCardLayout(recording({ height: 240, moments: fiveMoments }), { kind: 'video', hasEvent: true });
    // Moments get 240 − 20 − 60 − 6 − 22 − 26 = 106: three lines.
    expect(layout.momentLines).toHaveLength(3);
    expect(layout.mediaBox).toEqual({ x: 10, y: 10, width: 300, height: 240 - 20 - 6 - 22 - 3 * 17 - 26 });
    expect(layout.titleY).toBe(10 + layout.mediaBox.height + 6);
    expect(layout.momentsY).toBe(layout.titleY + 22);
    expect(layout.moreY).toBe(layout.momentsY + 2 * 17);
    expect(layout.badgeY).toBe(208);
  });

  it('gives a video a row for "+n" alone and never a negative picture', () => {
    const layout = recordingCardLayout(recording({ height: 100, moments: fiveMoments }), { kind: 'video', hasEvent: false });
    expect(layout.momentLines).toEqual([]);
    expect(layout.moreLabel).toBe('+5');
    expect(layout.mediaBox.height).toBe(100 - 20 - 6 - 22 - 17);
    const tiny = recordingCardLayout(recording({ height: 20, width: 10 }), { kind: 'video', hasEvent: true });
    expect(tiny.mediaBox).toMatchObject({ width: 0, height: 0 });
  });

  it('scales the text rows with the element text scale', () => {
    const layout = recordingCardLayout(recording({ fontScale: 2 }), { kind: 'audio', hasEvent: false });
    expect(layout).toMatchObject({ titleH: 44, lineH: 34, metaY: 66 });
  });
});

describe('recordingCardHeight', () => {
  it.each([
    ['video', false, 1, 125],
    ['audio', false, 1, 93],
    ['link', false, 1, 93],
    ['video', true, 1, 151],
    ['audio', true, 1.5, Math.ceil(22 + 60 + 25.5 + 10 + 26)],
  ] as const)('%s, event %s, scale %f: %i', (kind, hasEvent, fontScale, expected) => {
    expect(recordingCardHeight(recording({ fontScale }), { kind, hasEvent })).toBe(expected);
  });
});
