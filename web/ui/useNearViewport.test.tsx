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
  const [ref, isNear] = useNearViewport<HTMLLIElement>();
  return (
    <li ref={ref} data-testid={name}>
      {isNear ? 'blisko' : 'daleko'}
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

  it('watches every entry of a list with one observer on the nearest scrolling ancestor, one screen around it', () => {
    render(<List names={['a', 'b', 'c']} />);
    expect(FakeObserver.made).toHaveLength(1);
    const [observer] = FakeObserver.made;
    expect(observer.options.root).toBe(screen.getByTestId('scroller'));
    expect(observer.options.rootMargin).toBe('100% 0px');
    expect(observer.targets).toEqual(new Set(['a', 'b', 'c'].map((name) => screen.getByTestId(name))));
  });

  it('is false until the entry is reported near, and follows it coming and going', () => {
    render(<List names={['a', 'b']} />);
    const [observer] = FakeObserver.made;
    const a = screen.getByTestId('a');
    expect(a.textContent).toBe('daleko');
    observer.show(a, true);
    expect(a.textContent).toBe('blisko');
    expect(screen.getByTestId('b').textContent).toBe('daleko');
    observer.show(a, false);
    expect(a.textContent).toBe('daleko');
  });

  it('stops watching an entry that leaves and disconnects when the list is gone', () => {
    const { rerender, unmount } = render(<List names={['a', 'b']} />);
    const [observer] = FakeObserver.made;
    const b = screen.getByTestId('b');
    rerender(<List names={['a']} />);
    expect(observer.targets.has(b)).toBe(false);
    expect(observer.targets.size).toBe(1);
    unmount();
    expect(observer.isConnected).toBe(false);
    render(<List names={['c']} />);
    expect(FakeObserver.made).toHaveLength(2);
  });

  it('counts every entry as near without intersection observers', () => {
    vi.stubGlobal('IntersectionObserver', undefined);
    render(<List names={['a']} />);
    expect(screen.getByTestId('a').textContent).toBe('blisko');
  });
});
