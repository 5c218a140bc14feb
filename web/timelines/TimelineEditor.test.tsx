// @vitest-environment jsdom
import { cleanup, createEvent, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newTimeline } from '../model/recordFactories';
import * as fonts from '../ui/fonts';
import { stubCanvasContext } from './canvasFixtures';
import { TimelineEditor } from './TimelineEditor';
import { timelinesStore } from './timelinesStore';

beforeEach(() => {
  // jsdom lays nothing out: the canvas stays 0 px wide and no size is ever reported.
  vi.stubGlobal(
    'ResizeObserver',
    class {
      observe() {}
      disconnect() {}
    },
  );
  timelinesStore.setState({ ready: true, timelines: { tl: { ...newTimeline('c', 'Noc napadu'), id: 'tl' } } });
});
afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('TimelineEditor', () => {
  it('draws nothing for a timeline that does not exist', () => {
    const { container } = render(<TimelineEditor timelineId="brak" />);
    expect(container.innerHTML).toBe('');
  });

  it('shows the name and toolbar, and keeps drags over its canvas from the workspace without accepting them', () => {
    const outer = vi.fn();
    render(
      <div onDragOver={outer} onDrop={outer}>
        <TimelineEditor timelineId="tl" />
      </div>,
    );
    expect(screen.getByRole('heading', { name: 'Noc napadu' }).className).toBe('timeline-editor-name');
    screen.getByRole('toolbar', { name: 'Pasek osi czasu' });
    const canvas = screen.getByTestId('timeline-canvas');
    for (const make of [createEvent.dragOver, createEvent.drop]) {
      const event = make(canvas, { dataTransfer: { dropEffect: 'copy', types: ['Files'] } });
      fireEvent(canvas, event);
      expect(event.defaultPrevented).toBe(true);
    }
    expect(outer).not.toHaveBeenCalled();
  });

  describe('once the canvas has a width', () => {
    let fontsLoaded: () => void = () => undefined;
    beforeEach(() => {
      vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockReturnValue(800);
      vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockReturnValue(300);
      vi.spyOn(HTMLCanvasElement.prototype, 'getContext').mockImplementation(() => stubCanvasContext() as never);
      vi.spyOn(fonts, 'loadFonts').mockImplementation(() => new Promise<void>((done) => (fontsLoaded = done)));
      vi.spyOn(fonts, 'refreshCanvasText');
    });
    afterEach(() => vi.restoreAllMocks());

    it('loads the board fonts and then measures the texts again', async () => {
      render(<TimelineEditor timelineId="tl" />);
      expect(fonts.loadFonts).toHaveBeenCalledOnce();
      expect(fonts.refreshCanvasText).not.toHaveBeenCalled();
      fontsLoaded();
      await vi.waitFor(() => expect(fonts.refreshCanvasText).toHaveBeenCalledOnce());
      expect(vi.mocked(fonts.refreshCanvasText).mock.calls[0][0]).not.toBeNull();
    });

    it('measures nothing when it is gone before the fonts arrive', async () => {
      const { unmount } = render(<TimelineEditor timelineId="tl" />);
      unmount();
      fontsLoaded();
      await new Promise((done) => setTimeout(done, 0));
      expect(fonts.refreshCanvasText).not.toHaveBeenCalled();
    });
  });
});
