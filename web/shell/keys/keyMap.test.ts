import { describe, expect, it } from 'vitest';
import { drawerForKey, isContextMenuKey, isPaletteChord, shortcutAction, type KeyFacts } from './keyMap';

type Mods = Partial<Omit<KeyFacts, 'key'>>;
const press = (key: string, mods: Mods = {}): KeyFacts => ({
  key,
  ctrlKey: false,
  metaKey: false,
  altKey: false,
  shiftKey: false,
  ...mods,
});
const ctrl = { ctrlKey: true };
const meta = { metaKey: true };
const shift = { shiftKey: true };
const ctrlShift = { ctrlKey: true, shiftKey: true };

describe('shortcutAction', () => {
  it.each([
    ['Ctrl+Z', press('z', ctrl), 'undo'],
    ['Meta+Z acts as Ctrl', press('z', meta), 'undo'],
    ['Ctrl+Shift+Z', press('Z', ctrlShift), 'redo'],
    ['Ctrl+Y', press('y', ctrl), 'redo'],
    ['Ctrl+Shift+Y', press('Y', ctrlShift), null],
    ['Ctrl+C', press('c', ctrl), 'copy'],
    ['Ctrl+Shift+C', press('C', ctrlShift), null],
    ['Meta+D', press('d', meta), 'duplicate'],
    ['Ctrl+A', press('a', ctrl), 'selectAll'],
    ['Ctrl+]', press(']', ctrl), 'layer:up'],
    ['Ctrl+Shift+]', press(']', ctrlShift), 'layer:front'],
    ['Ctrl+[', press('[', ctrl), 'layer:down'],
    ['Ctrl+Shift+[', press('[', ctrlShift), 'layer:back'],
    ['Ctrl+} with Shift', press('}', ctrlShift), 'layer:front'],
    ['Ctrl+} without Shift', press('}', ctrl), 'layer:front'],
    ['Ctrl+{ with Shift', press('{', ctrlShift), 'layer:back'],
    ['Ctrl+{ without Shift', press('{', ctrl), 'layer:back'],
    ['Ctrl+V belongs to the paste handler', press('v', ctrl), null],
    ['Ctrl+N is left to the platform', press('n', ctrl), null],
    ['Ctrl+Delete', press('Delete', ctrl), null],
    ['Delete', press('Delete'), 'delete'],
    ['Shift+Backspace', press('Backspace', shift), 'delete'],
    ['Shift+Escape', press('Escape', shift), 'escape'],
    ['Shift+M', press('M', shift), 'view:minimap'],
    ['Shift+S', press('S', shift), null],
    ['F', press('f'), 'view:present'],
    ['capital F with Caps Lock', press('F'), 'view:present'],
    ['V', press('v'), 'tool:select'],
    ['N', press('n'), 'tool:note'],
    ['H', press('h'), 'tool:heading'],
    ['C', press('c'), 'tool:connection'],
    ['B', press('b'), 'tool:brush'],
    ['L', press('l'), 'tool:line'],
    ['A', press('a'), 'tool:area'],
    ['M', press('m'), 'tool:place'],
    ['T', press('t'), 'tool:text'],
    ['S', press('s'), 'tool:bts'],
    ['W', press('w'), 'tool:snippet'],
    ['P', press('p'), 'insert:map'],
    ['O', press('o'), 'insert:timeline'],
    ['E', press('e'), 'insert:event'],
    ['K', press('k'), 'insert:chronicle'],
    ['Q is no key of the map', press('q'), null],
    ['a digit', press('1'), null],
    ['an arrow', press('ArrowLeft'), null],
    ['Alt+Z', press('z', { altKey: true }), null],
    ['Ctrl+Alt+Z', press('z', { ctrlKey: true, altKey: true }), null],
    ['Alt+Delete', press('Delete', { altKey: true }), null],
    ['Alt+F', press('f', { altKey: true }), null],
  ])('%s', (_name, event, expected) => {
    expect(shortcutAction(event)).toBe(expected);
  });
});

describe('the chords and keys beside the map', () => {
  it.each([
    ['Ctrl+K', press('k', ctrl), true],
    ['Meta+K', press('K', meta), true],
    ['Ctrl+Shift+K', press('K', ctrlShift), false],
    ['Ctrl+Alt+K', press('k', { ctrlKey: true, altKey: true }), false],
    ['K alone', press('k'), false],
  ])('palette chord: %s', (_name, event, expected) => {
    expect(isPaletteChord(event)).toBe(expected);
  });

  it.each([
    ['ContextMenu', press('ContextMenu'), true],
    ['Shift+F10', press('F10', shift), true],
    ['F10 alone', press('F10'), false],
    ['Ctrl+Shift+F10', press('F10', ctrlShift), false],
    ['Alt+Shift+F10', press('F10', { altKey: true, shiftKey: true }), false],
  ])('context-menu key: %s', (_name, event, expected) => {
    expect(isContextMenuKey(event)).toBe(expected);
  });

  it.each([
    ['1', press('1'), 'cases'],
    ['2', press('2'), 'images'],
    ['3', press('3'), 'persons'],
    ['6', press('6'), 'activity'],
    ['7 although recordings are third in the rail', press('7'), 'recordings'],
    ['8', press('8'), null],
    ['Shift+1', press('!', shift), null],
    ['Ctrl+1', press('1', ctrl), null],
    ['Alt+1', press('1', { altKey: true }), null],
  ])('drawer digit: %s', (_name, event, expected) => {
    expect(drawerForKey(event)).toBe(expected);
  });
});
