// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { shellStore } from '../ui/shellStore';
import { FOCUS_ATTEMPTS, focusLabelField, focusNoteField, focusPropertiesPanel } from './propertiesFocus';

// Animation frames run only when the test says so.
let frames: FrameRequestCallback[] = [];
function runFrame(): void {
  const due = frames;
  frames = [];
  for (const callback of due) callback(0);
}

/** A panel like the real one: rendered only while expanded; a closed section renders no body. */
function panelWithClosedSection(head: string, field: string): () => void {
  const render = (): void => {
    document.body.innerHTML = '';
    if (shellStore.getState().propsCollapsed) return;
    document.body.innerHTML = `<section class="side-panel props-panel"><div class="panel-section">
      <button class="section-head" aria-expanded="false"> ${head} </button></div></section>`;
    const button = document.querySelector<HTMLButtonElement>('.section-head')!;
    button.addEventListener('click', () => {
      button.setAttribute('aria-expanded', 'true');
      button.parentElement!.insertAdjacentHTML('beforeend', field);
    });
  };
  render();
  return shellStore.subscribe(render);
}

let unsubscribe = (): void => {};

beforeEach(() => {
  frames = [];
  vi.stubGlobal('requestAnimationFrame', (callback: FrameRequestCallback) => frames.push(callback));
  Element.prototype.scrollIntoView = vi.fn();
  shellStore.setState({ propsCollapsed: true });
});

afterEach(() => {
  unsubscribe();
  vi.unstubAllGlobals();
  document.body.innerHTML = '';
});

describe('properties focus', () => {
  it('focusNoteField expands the panel, opens the closed "Notatka" section and focuses the note', () => {
    unsubscribe = panelWithClosedSection('Notatka', '<textarea aria-label="Notatka"></textarea>');
    focusNoteField();
    expect(shellStore.getState().propsCollapsed).toBe(false);
    // Nothing is tried before the panel has had a frame to render.
    expect(document.activeElement).toBe(document.body);
    runFrame();
    const field = document.querySelector('textarea[aria-label="Notatka"]');
    expect(document.activeElement).toBe(field);
    expect(field!.scrollIntoView).toHaveBeenCalledWith({ block: 'nearest' });
    expect(frames).toEqual([]);
  });

  it('focusLabelField finds the label in "Wygląd" and leaves an open section open', () => {
    unsubscribe = panelWithClosedSection('Wygląd', '<input aria-label="Etykieta">');
    shellStore.setState({ propsCollapsed: false });
    document.querySelector<HTMLButtonElement>('.section-head')!.click();
    focusLabelField();
    runFrame();
    expect(document.querySelector('.section-head')!.getAttribute('aria-expanded')).toBe('true');
    expect(document.querySelectorAll('[aria-label="Etykieta"]')).toHaveLength(1);
    expect(document.activeElement).toBe(document.querySelector('[aria-label="Etykieta"]'));
  });

  it('keeps trying while the control is not there yet', () => {
    focusPropertiesPanel();
    for (let frame = 0; frame < 5; frame += 1) runFrame();
    document.body.innerHTML = '<section class="props-panel"><p>x</p><select aria-label="A"></select><button>B</button></section>';
    runFrame();
    expect(document.activeElement).toBe(document.querySelector('select'));
  });

  it(`gives up silently after ${FOCUS_ATTEMPTS} frames when the control never shows`, () => {
    unsubscribe = panelWithClosedSection('Wygląd', '<input aria-label="Etykieta">');
    focusNoteField();
    let tried = 0;
    while (frames.length > 0) {
      runFrame();
      tried += 1;
    }
    expect(tried).toBe(FOCUS_ATTEMPTS);
    expect(document.activeElement).toBe(document.body);
    // A section with another head is never opened.
    expect(document.querySelector('.section-head')!.getAttribute('aria-expanded')).toBe('false');
  });
});
