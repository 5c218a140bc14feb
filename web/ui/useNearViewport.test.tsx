// @vitest-environment jsdom
import { act, cleanup, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { useNearViewport } from './useNearViewport';

/** An intersection observer the test drives: it reports what the test says. */
class FakeObserver {
  static made: FakeObserver[] = [];
  readonly targets = new Set<Element>();
  isConnected = true;
  constructor(
    private readonly report: IntersectionObserverCallback,
    readonly options: IntersectionObserverInit,
  ) {
    FakeObserver.made.push(this);
  }
  observe(target: Element) {
    this.targets.add(target);
  }
  unobserve(target: Element) {
    this.targets.delete(target);
  }
  disconnect() {
    this.isConnected = false;
    this.targets.clear();
  }
  show(target: Element, isIntersecting: boolean) {
    act(() => this.report([{ target, isIntersecting } as IntersectionObserverEntry], this as unknown as IntersectionObserver));
  }
}

function Entry({ name }: { name: string }) {
  const [ref, nearness] = useNearViewport<HTMLLIElement>();
  return (
    <li ref={ref} data-testid={name}>
      {nearness}
    </li>
  );
}

function List({ names }: { names: string[] }) {
  return (
    <div data-testid="scroller" style={{ overflowY: 'auto', height: 100 }}>
      <ul>
        {names.map((name) => (
          <Entry key={name} name={name} />
        ))}
      </ul>
    </div>
  );
}

afterEach(() => {
  cleanup();
  vi.unstubAllGlobals();
});

describe('useNearViewport', () => {
  beforeEach(() => {
    FakeObserver.made = [];
    vi.stubGlobal('IntersectionObserver', FakeObserver);
  });

  it('watches every entry of a list with two observers on the nearest scrolling ancestor: one screen around it, and its bounds', () => {
    render(<List names={['a', 'b', 'c']} />);
    expect(FakeObserver.made).toHaveLength(2);
    const scroller = screen.getByTestId('scroller');
    expect(FakeObserver.made.map((observer) => observer.options)).toEqual([
      { root: scroller, rootMargin: '100% 0px' },
      { root: scroller, rootMargin: '0px' },
    ]);
    const entries = new Set(['a', 'b', 'c'].map((name) => screen.getByTestId(name)));
    for (const observer of FakeObserver.made) expect(observer.targets).toEqual(entries);
  });

  it('is far until reported near, visible while in sight, and follows the entry coming and going', () => {
    render(<List names={['a', 'b']} />);
    const [near, visible] = FakeObserver.made;
    const a = screen.getByTestId('a');
    expect(a.textContent).toBe('far');
    near.show(a, true);
    expect(a.textContent).toBe('near');
    visible.show(a, true);
    expect(a.textContent).toBe('visible');
    expect(screen.getByTestId('b').textContent).toBe('far');
    visible.show(a, false);
    expect(a.textContent).toBe('near');
    near.show(a, false);
    expect(a.textContent).toBe('far');
  });

  it('stops watching an entry that leaves and disconnects when the list is gone', () => {
    const { rerender, unmount } = render(<List names={['a', 'b']} />);
    const b = screen.getByTestId('b');
    rerender(<List names={['a']} />);
    for (const observer of FakeObserver.made) {
      expect(observer.targets.has(b)).toBe(false);
      expect(observer.targets.size).toBe(1);
    }
    unmount();
    expect(FakeObserver.made.map((observer) => observer.isConnected)).toEqual([false, false]);
    render(<List names={['c']} />);
    expect(FakeObserver.made).toHaveLength(4);
  });

  it('counts every entry as near without intersection observers', () => {
    vi.stubGlobal('IntersectionObserver', undefined);
    render(<List names={['a']} />);
    expect(screen.getByTestId('a').textContent).toBe('near');
  });
});
