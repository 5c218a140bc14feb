// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import { newMapWindow } from '../../model/elementFactories';
import { tabKeyAction } from '../tabs/tabKeys';
import { handleGlobalKeyDown, type KeyHandlerServices } from './globalKeyDown';

type Target = 'body' | 'input' | 'textarea' | 'editable' | 'button' | 'canvas' | 'map canvas';
interface State {
  dialog?: boolean;
  palette?: boolean;
  presenting?: boolean;
  exporting?: boolean;
  mapWindow?: boolean;
  desktop?: boolean;
  /** What `runShortcut`, the tab actions and the board step answer. */
  answer?: boolean;
}

/** Services that record what the handler reached. */
function services(state: State, reached: string[]): KeyHandlerServices {
  const answer = state.answer ?? true;
  const mapWindow = newMapWindow({ x: 0, y: 0 }, 'map-1', { center: { x: 0, y: 0 }, zoom: 0 });
  return {
    tabKeyAction: (event) => tabKeyAction(event, state.desktop === true),
    runTabAction: (action) => (reached.push(`tab:${action}`), answer),
    isPaletteOpen: () => state.palette === true,
    togglePalette: () => void reached.push('palette'),
    isPresenting: () => state.presenting === true,
    presentAdjacentBoard: (step) => (reached.push(`board:${step}`), answer),
    isPngExportActive: () => state.exporting === true,
    openContextMenuFromKeyboard: () => (reached.push('menu'), answer),
    selectedMapWindow: () => (state.mapWindow ? mapWindow : null),
    panMapWindow: (window, direction, fine) => void reached.push(`pan:${window.id === mapWindow.id}:${direction}:${fine}`),
    toggleDrawer: (id) => void reached.push(`drawer:${id}`),
    runShortcut: (action) => (reached.push(`run:${action}`), answer),
  };
}

function makeTarget(kind: Target): HTMLElement {
  switch (kind) {
    case 'body':
      return document.body;
    case 'canvas':
    case 'map canvas': {
      const canvas = document.createElement('div');
      canvas.dataset.testid = kind === 'canvas' ? 'board-canvas' : 'map-canvas';
      const inner = document.createElement('canvas');
      canvas.append(inner);
      document.body.append(canvas);
      return inner;
    }
    case 'editable': {
      const element = document.createElement('div');
      element.setAttribute('contenteditable', 'true');
      document.body.append(element);
      return element;
    }
    default: {
      const element = document.createElement(kind);
      document.body.append(element);
      return element;
    }
  }
}

type Keys = Partial<Pick<KeyboardEventInit, 'ctrlKey' | 'metaKey' | 'altKey' | 'shiftKey' | 'code'>>;

/** Presses the key on the target in the state; what was reached and whether the default was prevented. */
function press(key: string, keys: Keys, target: Target, state: State = {}) {
  if (state.dialog) {
    const dialog = document.createElement('div');
    dialog.setAttribute('role', 'dialog');
    document.body.append(dialog);
  }
  const reached: string[] = [];
  const element = makeTarget(target);
  const event = new KeyboardEvent('keydown', { key, ...keys, bubbles: true, cancelable: true });
  element.addEventListener('keydown', (e) => handleGlobalKeyDown(e, services(state, reached)), { once: true });
  element.dispatchEvent(event);
  return { reached, prevented: event.defaultPrevented };
}

afterEach(() => {
  document.body.replaceChildren();
});

const ctrl = { ctrlKey: true };

describe('the global key handler', () => {
  it.each<[string, string, Keys, Target, State, string[], boolean]>([
    ['Ctrl+K in a text field reaches the palette', 'k', ctrl, 'input', {}, ['palette'], true],
    ['Meta+K on the page reaches the palette', 'K', { metaKey: true }, 'body', {}, ['palette'], true],
    ['Ctrl+K over a dialog does nothing', 'k', ctrl, 'body', { dialog: true }, [], true],
    ['Ctrl+K with the palette open closes it', 'k', ctrl, 'input', { dialog: true, palette: true }, ['palette'], true],
    ['Ctrl+K while presenting reaches the palette', 'k', ctrl, 'body', { presenting: true }, ['palette'], true],
    ['Alt+W reaches the tab close', 'w', { altKey: true }, 'body', {}, ['tab:close'], true],
    ['Alt+W in a text field is the field’s', 'w', { altKey: true }, 'input', {}, [], false],
    ['Ctrl+W in the desktop host closes a tab while typing', 'w', ctrl, 'textarea', { desktop: true }, ['tab:close'], true],
    ['Ctrl+W in the desktop host over a dialog only stops the browser', 'w', ctrl, 'body', { desktop: true, dialog: true }, [], true],
    ['Ctrl+W in a browser is the browser’s', 'w', ctrl, 'body', {}, [], false],
    ['Ctrl+Tab reaches the next tab', 'Tab', ctrl, 'body', {}, ['tab:next'], true],
    ['Ctrl+Tab with no tab to go to stays with the platform', 'Tab', ctrl, 'body', { answer: false }, ['tab:next'], false],
    ['Delete on a button does nothing', 'Delete', {}, 'button', {}, [], false],
    ['Delete on the board canvas deletes', 'Delete', {}, 'canvas', {}, ['run:delete'], true],
    ['Backspace on the map canvas deletes', 'Backspace', {}, 'map canvas', {}, ['run:delete'], true],
    ['Delete on the page body deletes', 'Delete', {}, 'body', {}, ['run:delete'], true],
    ['Delete with nothing to delete keeps its default', 'Delete', {}, 'body', { answer: false }, ['run:delete'], false],
    ['N on a button picks the note tool', 'n', {}, 'button', {}, ['run:tool:note'], true],
    ['N in a text field is typed', 'n', {}, 'input', {}, [], false],
    ['N in an editable block is typed', 'n', {}, 'editable', {}, [], false],
    ['N over a dialog does nothing', 'n', {}, 'body', { dialog: true }, [], false],
    ['Ctrl+Z over a dialog does nothing', 'z', ctrl, 'body', { dialog: true }, [], false],
    ['digit 7 toggles the recordings drawer', '7', {}, 'body', {}, ['drawer:recordings'], true],
    ['digit 1 toggles the case drawer', '1', {}, 'canvas', {}, ['drawer:cases'], true],
    ['the context-menu key opens the menu', 'ContextMenu', {}, 'canvas', {}, ['menu'], true],
    ['Shift+F10 opens the menu', 'F10', { shiftKey: true }, 'body', {}, ['menu'], true],
    ['Shift+F10 with no menu to open keeps its default', 'F10', { shiftKey: true }, 'body', { answer: false }, ['menu'], false],
    ['the context-menu key during PNG export does nothing', 'ContextMenu', {}, 'body', { exporting: true }, [], false],
    ['an arrow pans a single selected map window', 'ArrowLeft', {}, 'canvas', { mapWindow: true }, ['pan:true:left:false'], true],
    ['Shift+arrow pans it a fine step', 'ArrowUp', { shiftKey: true }, 'body', { mapWindow: true }, ['pan:true:up:true'], true],
    ['Ctrl+arrow does not pan', 'ArrowDown', ctrl, 'body', { mapWindow: true }, [], false],
    ['an arrow during PNG export does not pan', 'ArrowRight', {}, 'body', { mapWindow: true, exporting: true }, [], false],
    ['an arrow with no map window selected goes on', 'ArrowRight', {}, 'body', {}, [], false],
    ['Escape during PNG export reaches the map', 'Escape', {}, 'body', { exporting: true }, ['run:escape'], true],
    ['Ctrl+Z reaches the map', 'z', ctrl, 'canvas', {}, ['run:undo'], true],
    ['Ctrl+Shift+Y reaches nothing', 'Y', { ctrlKey: true, shiftKey: true }, 'body', {}, [], false],
    ['presenting: N does nothing', 'n', {}, 'body', { presenting: true }, [], false],
    ['presenting: Delete does nothing', 'Delete', {}, 'canvas', { presenting: true }, [], false],
    ['presenting: Ctrl+Z does nothing', 'z', ctrl, 'body', { presenting: true }, [], false],
    ['presenting: digits do nothing', '1', {}, 'body', { presenting: true }, [], false],
    ['presenting: the context-menu key does nothing', 'ContextMenu', {}, 'body', { presenting: true }, [], false],
    ['presenting: F leaves', 'f', {}, 'body', { presenting: true }, ['run:view:present'], true],
    ['presenting: Escape leaves', 'Escape', {}, 'canvas', { presenting: true }, ['run:escape'], true],
    ['presenting: → goes to the next board', 'ArrowRight', {}, 'body', { presenting: true }, ['board:1'], true],
    ['presenting: ← goes to the previous board', 'ArrowLeft', {}, 'body', { presenting: true }, ['board:-1'], true],
    ['presenting: → on the last board keeps its default', 'ArrowRight', {}, 'body', { presenting: true, answer: false }, ['board:1'], false],
    ['presenting: Shift+→ does nothing', 'ArrowRight', { shiftKey: true }, 'body', { presenting: true }, [], false],
    ['presenting: Escape in a text field is the field’s', 'Escape', {}, 'input', { presenting: true }, [], false],
  ])('%s', (_name, key, keys, target, state, reached, prevented) => {
    const result = press(key, keys, target, state);
    expect(result.reached).toEqual(reached);
    expect(result.prevented).toBe(prevented);
  });

  it('ignores a key whose default a component already prevented', () => {
    const reached: string[] = [];
    const event = new KeyboardEvent('keydown', { key: 'Delete', cancelable: true });
    event.preventDefault();
    handleGlobalKeyDown(event, services({}, reached));
    expect(reached).toEqual([]);
  });
});
