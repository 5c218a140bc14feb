// @vitest-environment jsdom
import { describe, expect, it } from 'vitest';
import { enterSubmits } from './enterSubmits';

/** Builds the markup, dispatches a keydown on the element marked data-target and tells whether the action ran. */
function press(markup: string, init: KeyboardEventInit = {}): { acted: boolean; prevented: boolean } {
  document.body.innerHTML = `<div role="dialog">${markup}</div>`;
  const dialog = document.body.firstElementChild as HTMLElement;
  let acted = false;
  const handler = enterSubmits(() => {
    acted = true;
  });
  dialog.addEventListener('keydown', handler);
  const target = dialog.querySelector('[data-target]') as HTMLElement;
  const event = new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true, ...init });
  target.dispatchEvent(event);
  return { acted, prevented: event.defaultPrevented };
}

describe('enterSubmits', () => {
  it.each([
    ['a text input', '<input data-target type="text">', {}, true],
    ['an input without a type', '<input data-target>', {}, true],
    ['a search input', '<input data-target type="search">', {}, true],
    ['a number input', '<input data-target type="number">', {}, true],
    ['a phone input', '<input data-target type="tel">', {}, true],
    ['an e-mail input', '<input data-target type="email">', {}, true],
    ['a url input', '<input data-target type="URL">', {}, true],
    ['a text area', '<textarea data-target></textarea>', {}, false],
    ['a text area with Ctrl', '<textarea data-target></textarea>', { ctrlKey: true }, true],
    ['a text area with Cmd', '<textarea data-target></textarea>', { metaKey: true }, true],
    ['a text input with Ctrl', '<input data-target type="text">', { ctrlKey: true }, false],
    ['a text input with Shift', '<input data-target type="text">', { shiftKey: true }, false],
    ['a text input with Alt', '<input data-target type="text">', { altKey: true }, false],
    ['a check box', '<input data-target type="checkbox">', {}, false],
    ['a range', '<input data-target type="range">', {}, false],
    ['a colour input', '<input data-target type="color">', {}, false],
    ['a button', '<button data-target type="button">OK</button>', {}, false],
    ['a link', '<a href="#x"><span data-target>x</span></a>', {}, false],
    ['a select', '<select data-target><option>1</option></select>', {}, false],
    ['a combobox', '<input data-target type="search" role="combobox">', {}, false],
    ['an input inside a listbox', '<div role="listbox"><input data-target></div>', {}, false],
    ['an input inside a menu', '<div role="menu"><input data-target></div>', {}, false],
    ['the date picker\'s time field', '<label class="dt-time"><input data-target type="text"></label>', {}, false],
  ])('Enter in %s acts: %s', (_name, markup, init, acts) => {
    const result = press(markup, init);
    expect(result).toEqual({ acted: acts, prevented: acts });
  });

  it('leaves an Enter that something inside has handled, and any other key', () => {
    document.body.innerHTML = '<div role="dialog"><input type="text"></div>';
    const dialog = document.body.firstElementChild as HTMLElement;
    const input = dialog.querySelector('input') as HTMLInputElement;
    let acted = 0;
    dialog.addEventListener('keydown', enterSubmits(() => (acted += 1)));
    input.addEventListener('keydown', (event) => event.preventDefault());
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'Enter', bubbles: true, cancelable: true }));
    input.dispatchEvent(new KeyboardEvent('keydown', { key: 'a', bubbles: true, cancelable: true }));
    expect(acted).toBe(0);
  });
});
