// @vitest-environment jsdom
import { cleanup, createEvent, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newTimeline } from '../model/recordFactories';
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
});
