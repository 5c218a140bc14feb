// @vitest-environment jsdom
import { afterEach, describe, expect, it } from 'vitest';
import type { Point } from '../../model/boardRecords';
import { newNote } from '../../model/elementFactories';
import { getOwn } from '../../model/recordHelpers';
import { noPersistence } from '../../model/workspaceFixtures';
import { createWorkspaceStore } from '../../model/workspaceStore';
import { insertVideoLink } from '../../library/recordingCards';
import { createElementClipboard } from '../../board/elementClipboard';
import { cutText, handleGlobalPaste, type PasteServices } from './globalPaste';

const POINT: Point = { x: 500, y: 400 };

/** A board with one selected note, a clipboard whose marker writes succeed or fail, and recorded insertions. */
function setup(options: { writes?: 'succeed' | 'fail'; blocked?: boolean } = {}) {
  const workspace = createWorkspaceStore(noPersistence);
  const caseId = workspace.getState().createCase('Sprawa');
  const boardId = workspace.getState().createBoard(caseId, 'Tablica');
  workspace.getState().openBoard(boardId);
  const note = newNote({ x: 0, y: 0 }, 'caveat');
  workspace.getState().changeBoard((board) => ({ ...board, elements: [note] }), { record: false });
  workspace.getState().setSelection([note.id]);
  const clipboard = createElementClipboard({
    workspace,
    writeText: () => (options.writes === 'fail' ? Promise.reject(new Error('refused')) : Promise.resolve()),
  });
  const inserted: string[] = [];
  const services: PasteServices = {
    isBlocked: () => options.blocked === true,
    boardViewport: () => getOwn(workspace.getState().boards, workspace.getState().activeBoardId)?.viewport ?? null,
    insertionPoint: () => POINT,
    insertPhotos: (files, point, centre) => void inserted.push(`photos:${files.map((f) => f.name)}:${point.x},${point.y}:${centre}`),
    clipboardIsOurs: clipboard.clipboardIsOurs,
    pasteElements: () => clipboard.pasteElements(),
    insertVideoLink: (text, point, centred) => insertVideoLink(text, point, centred, workspace),
    insertTextElement: (kind, point, text) => void inserted.push(`${kind}:${point.x},${point.y}:${text}`),
  };
  const elements = () => getOwn(workspace.getState().boards, boardId)?.elements ?? [];
  return { workspace, clipboard, services, inserted, elements };
}

/** Pastes the text (and files) on the target the way the platform would. */
function paste(services: PasteServices, content: { text?: string; files?: File[] }, target: Element = document.body) {
  const event = new Event('paste', { bubbles: true, cancelable: true }) as ClipboardEvent;
  Object.defineProperty(event, 'clipboardData', {
    value: { files: content.files ?? [], getData: (type: string) => (type === 'text/plain' ? (content.text ?? '') : '') },
  });
  target.addEventListener('paste', (e) => handleGlobalPaste(e as ClipboardEvent, services), { once: true });
  target.dispatchEvent(event);
  return event.defaultPrevented;
}

const settle = () => new Promise<void>((resolve) => setTimeout(resolve, 0));

afterEach(() => document.body.replaceChildren());

describe('the paste handler', () => {
  it('turns pasted images into photos centred at the insertion point', () => {
    const { services, inserted } = setup();
    const files = [new File(['x'], 'a.png', { type: 'image/png' }), new File(['y'], 'b.txt', { type: 'text/plain' })];
    expect(paste(services, { files, text: 'podpis' })).toBe(true);
    expect(inserted).toEqual(['photos:a.png:500,400:true']);
  });

  it.each([
    ['a text field', () => document.body.appendChild(document.createElement('textarea')), {}],
    ['a dialog, export or presentation', () => document.body, { blocked: true }],
  ])('leaves the paste to the platform in %s', (_name, target, options) => {
    const { services, inserted } = setup(options);
    const files = [new File(['x'], 'a.png', { type: 'image/png' })];
    expect(paste(services, { files, text: 'notatka' }, target())).toBe(false);
    expect(inserted).toEqual([]);
  });

  it('does nothing without an open board', () => {
    const { services, inserted, workspace } = setup();
    workspace.setState({ activeBoardId: null });
    expect(paste(services, { text: 'notatka' })).toBe(false);
    expect(inserted).toEqual([]);
  });

  it('pastes copied elements while the clipboard still holds our marker', async () => {
    const { services, clipboard, elements, inserted } = setup();
    clipboard.copySelection();
    await settle();
    expect(paste(services, { text: 'Morvenna: skopiowano 1 element' })).toBe(true);
    expect(elements()).toHaveLength(2);
    expect(inserted).toEqual([]);
  });

  it('clears the copy and pastes a note when the clipboard was overwritten elsewhere', async () => {
    const { services, clipboard, elements, inserted } = setup();
    clipboard.copySelection();
    await settle();
    expect(paste(services, { text: 'Świadek widział czerwone auto' })).toBe(true);
    expect(inserted).toEqual(['note:500,400:Świadek widział czerwone auto']);
    expect(clipboard.hasCopiedElements()).toBe(false);
    expect(elements()).toHaveLength(1);
  });

  it('still pastes the copies after a failed marker write', async () => {
    const { services, clipboard, elements, inserted } = setup({ writes: 'fail' });
    clipboard.copySelection();
    await settle();
    expect(paste(services, { text: 'Świadek widział czerwone auto' })).toBe(true);
    expect(elements()).toHaveLength(2);
    expect(inserted).toEqual([]);
  });

  it('pastes nothing for a marker whose elements are not held', () => {
    const { services, elements, inserted } = setup();
    expect(paste(services, { text: '  Quovrant: skopiowano 12 elem.  ' })).toBe(true);
    expect(elements()).toHaveLength(1);
    expect(inserted).toEqual([]);
  });

  it('lets blank text through untouched', () => {
    const { services, inserted } = setup();
    expect(paste(services, { text: ' \n\t ' })).toBe(false);
    expect(inserted).toEqual([]);
  });

  it('turns a single known video link into a recording card centred at the point', () => {
    const { services, elements, inserted, workspace } = setup();
    expect(paste(services, { text: '  https://www.youtube.com/watch?v=dQw4w9WgXcQ \n' })).toBe(true);
    const card = elements()[1];
    expect(card).toMatchObject({ kind: 'recording', title: 'YouTube dQw4w9WgXcQ', x: 340, y: 340 });
    expect(workspace.getState().selection).toEqual([card.id]);
    expect(inserted).toEqual([]);
  });

  it.each([
    ['a link followed by a word', 'https://youtu.be/abc zobacz', 'https://youtu.be/abc zobacz'],
    ['a link of another service', 'https://example.org/film.mp4', 'https://example.org/film.mp4'],
    ['a known link too long for a card', `https://youtu.be/${'a'.repeat(2000)}`, `https://youtu.be/${'a'.repeat(2000)}`],
    ['a text over the limit, cut', `${'a'.repeat(19999)}😀b`, 'a'.repeat(19999)],
  ])('turns %s into a note holding the untrimmed text', (_name, text, noted) => {
    const { services, elements, inserted } = setup();
    expect(paste(services, { text })).toBe(true);
    expect(inserted).toEqual([`note:500,400:${noted}`]);
    expect(elements()).toHaveLength(1);
  });
});

describe('cutText', () => {
  it.each([
    ['short text stays', 'abc', 5, 'abc'],
    ['long text is cut', 'abcdef', 4, 'abcd'],
    ['a pair is never split', 'ab😀c', 3, 'ab'],
    ['a pair that fits stays', 'ab😀c', 4, 'ab😀'],
  ])('%s', (_name, text, limit, expected) => {
    expect(cutText(text, limit)).toBe(expected);
  });
});
