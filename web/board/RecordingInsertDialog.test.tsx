// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { setStageSize } from '../model/stageSize';
import { workspaceStore } from '../model/workspaceStore';
import { MEDIA_ACCEPT } from '../media/mediaTypes';
import { resetPaletteStores } from '../shell/palette/paletteFixtures';
import { importBoardPhotos, importBoardRecordings } from './boardMediaImport';
import { closeRecordingInsert, openRecordingInsert, recordingInsertStore } from './recordingInsertStore';
import { RecordingInsertDialogHost } from './RecordingInsertDialogHost';

vi.mock('./boardMediaImport', () => ({
  importBoardPhotos: vi.fn(async () => undefined),
  importBoardRecordings: vi.fn(async () => undefined),
}));

const imports = { insertPhotos: vi.mocked(importBoardPhotos), importRecordings: vi.mocked(importBoardRecordings) };
let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  closeRecordingInsert();
  vi.clearAllMocks();
  setStageSize(1000, 800);
  const caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
  // The visible centre (500, 400) is the board point (400, 300).
  workspaceStore.getState().setViewport({ x: 100, y: 100, scale: 1 });
});

afterEach(() => {
  cleanup();
});

const elements = () => workspaceStore.getState().boards[boardId].elements;
const linkField = () => screen.getByLabelText('Wklej link') as HTMLInputElement;
const addButton = () => screen.getByRole('button', { name: 'Dodaj' }) as HTMLButtonElement;
const isOpen = () => recordingInsertStore.getState().open;

function show(at?: { x: number; y: number }) {
  openRecordingInsert(at);
  return render(<RecordingInsertDialogHost />);
}

describe('the recording insert dialog', () => {
  it('shows the link error for a text that is no recording link and hides it when the field is edited', () => {
    show();
    expect(screen.getByRole('dialog', { name: 'Nagranie' }).className).toBe('modal recording-insert');
    expect(linkField().form?.noValidate).toBe(true);
    expect(addButton().disabled).toBe(true);
    fireEvent.change(linkField(), { target: { value: '   ' } });
    expect(addButton().disabled).toBe(true);
    fireEvent.change(linkField(), { target: { value: 'abc' } });
    fireEvent.click(addButton());
    const error = screen.getByRole('alert');
    expect([error.id, error.className, error.textContent]).toEqual([
      'recording-link-error',
      'field-error',
      'To nie jest adres nagrania (musi zaczynać się od http:// lub https://).',
    ]);
    expect(linkField().getAttribute('aria-invalid')).toBe('true');
    expect(linkField().getAttribute('aria-describedby')).toBe('recording-link-error');
    expect(isOpen()).toBe(true);
    fireEvent.change(linkField(), { target: { value: 'abcd' } });
    expect(screen.queryByRole('alert')).toBeNull();
    expect(linkField().hasAttribute('aria-invalid')).toBe(false);
    expect(linkField().hasAttribute('aria-describedby')).toBe(false);
    expect(elements()).toEqual([]);
  });

  it.each([
    ['the centre of the view', undefined, [400, 300]],
    ['its point', { x: -50, y: 70 }, [-50, 70]],
  ])('adds one 320 × 120 link card centred on %s and closes', (_name, at, centre) => {
    show(at);
    fireEvent.change(linkField(), { target: { value: 'https://www.youtube.com/watch?v=abc123' } });
    fireEvent.submit(linkField().form as HTMLFormElement);
    const [card] = elements();
    expect(card).toMatchObject({ kind: 'recording', url: 'https://www.youtube.com/watch?v=abc123', width: 320, height: 120 });
    if (card.kind !== 'recording') return;
    expect([card.x + card.width / 2, card.y + card.height / 2]).toEqual(centre);
    expect(elements()).toHaveLength(1);
    expect(isOpen()).toBe(false);
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('imports the chosen files centred on the point, clears the chooser and closes', () => {
    show({ x: 10, y: 20 });
    const input = screen.getByTestId('recording-input') as HTMLInputElement;
    expect([input.type, input.multiple, input.accept]).toEqual(['file', true, MEDIA_ACCEPT]);
    const clicks = vi.spyOn(input, 'click');
    fireEvent.click(screen.getByRole('button', { name: 'Wybierz plik z dysku' }));
    expect(clicks).toHaveBeenCalledOnce();
    Object.defineProperty(input, 'files', { configurable: true, value: [] });
    fireEvent.change(input);
    expect(isOpen()).toBe(true);
    const files = [new File(['a'], 'a.mp4', { type: 'video/mp4' }), new File(['b'], 'b.mp3', { type: 'audio/mpeg' })];
    Object.defineProperty(input, 'files', { configurable: true, value: files });
    fireEvent.change(input);
    expect(input.value).toBe('');
    expect(imports.importRecordings.mock.calls).toEqual([[files, { x: 10, y: 20 }, true]]);
    expect(isOpen()).toBe(false);
  });

  it('closes on "Anuluj", on Escape only while it is the topmost dialog, and on a press begun on the backdrop', () => {
    show();
    fireEvent.click(screen.getByRole('button', { name: 'Anuluj' }));
    expect(isOpen()).toBe(false);

    act(() => openRecordingInsert());
    const other = document.createElement('div');
    other.setAttribute('role', 'dialog');
    document.body.appendChild(other);
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(isOpen()).toBe(true);
    other.remove();
    fireEvent.keyDown(document, { key: 'Escape' });
    expect(isOpen()).toBe(false);

    act(() => openRecordingInsert());
    const dialog = screen.getByRole('dialog');
    const backdrop = dialog.parentElement as HTMLElement;
    fireEvent.pointerDown(dialog);
    fireEvent.click(backdrop);
    expect(isOpen()).toBe(true);
    fireEvent.pointerDown(backdrop);
    fireEvent.click(backdrop);
    expect(isOpen()).toBe(false);
  });

  it('shows nothing without an open board', () => {
    workspaceStore.setState({ activeBoardId: null });
    show();
    expect(screen.queryByRole('dialog')).toBeNull();
  });
});
