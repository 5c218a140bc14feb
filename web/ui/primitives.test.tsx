// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useRef } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { FONT_SAMPLE_TEXT, loadFonts, refreshCanvasText } from './fonts';
import { isEditableTarget } from './keyTargets';
import { shellStore } from './shellStore';
import { SidePanel } from './SidePanel';
import { canSpacePan, useSpaceHeld } from './useSpaceHeld';

function setWidth(width: number) {
  Object.defineProperty(window, 'innerWidth', { configurable: true, value: width });
  window.dispatchEvent(new Event('resize'));
}

afterEach(cleanup);

describe('SidePanel', () => {
  beforeEach(() => shellStore.setState({ propsCollapsed: false }));

  it('collapses to its expand button and back; docks only in a wide window', () => {
    setWidth(1099);
    render(
      <SidePanel title="Właściwości" className="extra">
        <p>treść</p>
      </SidePanel>,
    );
    const panel = () => screen.getByRole('region', { name: 'Właściwości' });
    expect(panel().className).toBe('side-panel props-panel extra');
    fireEvent.click(screen.getByRole('button', { name: 'Zwiń panel' }));
    expect(shellStore.getState().propsCollapsed).toBe(true);
    expect(panel().className).toBe('side-panel collapsed');
    expect(screen.queryByText('treść')).toBeNull();
    act(() => setWidth(1100));
    expect(panel().className).toBe('side-panel collapsed docked');
    fireEvent.click(screen.getByRole('button', { name: 'Rozwiń panel' }));
    expect(panel().className).toBe('side-panel props-panel docked extra');
  });
});

describe('held Space', () => {
  function Canvas() {
    const ref = useRef<HTMLDivElement | null>(null);
    const { held } = useSpaceHeld(ref);
    return (
      <div ref={ref} data-testid="container" tabIndex={-1}>
        <input data-testid="field" />
        <button type="button">przycisk</button>
        <span data-testid="plain">tło</span>
        <output data-testid="held">{String(held)}</output>
      </div>
    );
  }

  it.each<[string, string, boolean]>([
    ['the container', 'container', true],
    ['a plain child', 'plain', true],
    ['an input', 'field', false],
    ['a button', 'przycisk', false],
  ])('Space on %s pans = %s', (_name, target, pans) => {
    render(<Canvas />);
    const element = target === 'przycisk' ? screen.getByRole('button') : screen.getByTestId(target);
    const event = new KeyboardEvent('keydown', { code: 'Space', key: ' ', bubbles: true, cancelable: true });
    act(() => {
      element.dispatchEvent(event);
    });
    expect(screen.getByTestId('held').textContent).toBe(String(pans));
    expect(event.defaultPrevented).toBe(pans);
    act(() => {
      window.dispatchEvent(new KeyboardEvent('keyup', { code: 'Space' }));
    });
    expect(screen.getByTestId('held').textContent).toBe('false');
  });

  it('the window losing focus clears it; body and outside targets', () => {
    render(<Canvas />);
    act(() => {
      document.body.dispatchEvent(new KeyboardEvent('keydown', { code: 'Space', bubbles: true }));
    });
    expect(screen.getByTestId('held').textContent).toBe('true');
    act(() => {
      window.dispatchEvent(new Event('blur'));
    });
    expect(screen.getByTestId('held').textContent).toBe('false');
    const outside = document.createElement('div');
    document.body.append(outside);
    expect(canSpacePan(outside, screen.getByTestId('container'))).toBe(false);
    outside.remove();
  });
});

describe('isEditableTarget', () => {
  it.each<[string, () => EventTarget | null, boolean]>([
    ['input', () => document.createElement('input'), true],
    ['textarea', () => document.createElement('textarea'), true],
    ['select', () => document.createElement('select'), true],
    [
      'contenteditable="true"',
      () => {
        const div = document.createElement('div');
        div.setAttribute('contenteditable', 'true');
        return div;
      },
      true,
    ],
    ['a button', () => document.createElement('button'), false],
    ['the window', () => window, false],
    ['null', () => null, false],
  ])('%s → %s', (_name, make, editable) => {
    expect(isEditableTarget(make())).toBe(editable);
  });
});

describe('fonts', () => {
  it('loads every board font at 16 px with the sample, then waits for the font set', async () => {
    const order: string[] = [];
    const fonts = {
      load: vi.fn(async (font: string, text: string) => {
        order.push(`${font}|${text}`);
        return [];
      }),
      get ready() {
        order.push('ready');
        return Promise.resolve();
      },
    };
    Object.defineProperty(document, 'fonts', { configurable: true, value: fonts });
    await loadFonts();
    expect(order).toEqual([
      `16px "Courier Prime"|${FONT_SAMPLE_TEXT}`,
      `16px "Patrick Hand"|${FONT_SAMPLE_TEXT}`,
      `16px "Caveat"|${FONT_SAMPLE_TEXT}`,
      `16px "Caveat Brush"|${FONT_SAMPLE_TEXT}`,
      'ready',
    ]);
  });

  it('re-measures every text node and redraws the scene once', () => {
    const measured = vi.fn();
    const cleared = vi.fn();
    const batchDraw = vi.fn();
    const scene = {
      find: (selector: string) =>
        selector === 'Text'
          ? [
              { _setTextData: measured, isCached: () => false, clearCache: cleared },
              { _setTextData: measured, isCached: () => true, clearCache: cleared },
            ]
          : [],
      batchDraw,
    };
    refreshCanvasText(scene);
    expect(measured).toHaveBeenCalledTimes(2);
    expect(cleared).toHaveBeenCalledOnce();
    expect(batchDraw).toHaveBeenCalledOnce();
  });
});
