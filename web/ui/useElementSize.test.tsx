// @vitest-environment jsdom
import { act, cleanup, render } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useElementSize, type ElementSize } from './useElementSize';

/** A resize observer the test drives. */
class FakeResizeObserver {
  static made: FakeResizeObserver[] = [];
  readonly targets = new Set<Element>();
  constructor(private readonly report: ResizeObserverCallback) {
    FakeResizeObserver.made.push(this);
  }
  observe(target: Element) {
    this.targets.add(target);
  }
  unobserve(target: Element) {
    this.targets.delete(target);
  }
  disconnect() {
    this.targets.clear();
  }
  resize() {
    act(() => this.report([], this as unknown as ResizeObserver));
  }
}

/** The box's inner size as jsdom would report it after a layout. */
const box = { width: 0, height: 0 };

function Probe({ seen, onMeasure }: { seen: ElementSize[]; onMeasure?: (width: number, height: number) => void }) {
  const ref = useRef<HTMLDivElement>(null);
  const size = useElementSize(ref, onMeasure);
  seen.push(size);
  return <div ref={ref} />;
}

beforeEach(() => {
  FakeResizeObserver.made = [];
  vi.stubGlobal('ResizeObserver', FakeResizeObserver);
  vi.spyOn(HTMLElement.prototype, 'clientWidth', 'get').mockImplementation(() => box.width);
  vi.spyOn(HTMLElement.prototype, 'clientHeight', 'get').mockImplementation(() => box.height);
  box.width = 640.7;
  box.height = 480.2;
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  vi.unstubAllGlobals();
});

describe('useElementSize', () => {
  it('has the whole-pixel size by the time the first render is committed', () => {
    const seen: ElementSize[] = [];
    render(<Probe seen={seen} />);
    expect(seen.at(-1)).toEqual({ width: 640, height: 480 });
  });

  it('follows resizes and keeps the same object while the size stays', () => {
    const seen: ElementSize[] = [];
    render(<Probe seen={seen} />);
    const [observer] = FakeResizeObserver.made;
    const first = seen.at(-1);
    observer!.resize();
    expect(seen.at(-1)).toBe(first);
    box.width = 300;
    observer!.resize();
    expect(seen.at(-1)).toEqual({ width: 300, height: 480 });
  });

  it('tells every measurement to the listener and stops following once unmounted', () => {
    const heard: [number, number][] = [];
    const onMeasure = (width: number, height: number) => heard.push([width, height]);
    const { unmount } = render(<Probe seen={[]} onMeasure={onMeasure} />);
    const [observer] = FakeResizeObserver.made;
    box.height = 100;
    observer!.resize();
    expect(heard).toEqual([
      [640, 480],
      [640, 100],
    ]);
    unmount();
    expect(observer!.targets.size).toBe(0);
  });
});
