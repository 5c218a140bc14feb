// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newNote } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { registryPickerStore, closeRegistryPicker } from '../../registry/fields/registryPickerStore';
import { setStageSize } from '../../model/stageSize';
import { resetPaletteStores } from '../../shell/palette/paletteFixtures';
import { presentationStore } from '../presentation/presentationStore';
import { appendElements } from '../../model/boardOps';
import { closeRecordingInsert, recordingInsertStore } from '../recordingInsertStore';

const inserted = vi.hoisted(() => ({ insertPhotos: vi.fn(async () => undefined) }));
vi.mock('../insertPhotos', () => inserted);

const { QuickStart, quickStartTip } = await import('./QuickStart');
const { Toolbox } = await import('./Toolbox');
const { PresentationBar } = await import('./PresentationBar');

let caseId: string;
let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  closeRegistryPicker();
  closeRecordingInsert();
  vi.clearAllMocks();
  setStageSize(1000, 800);
  caseId = workspaceStore.getState().createCase('Sprawa');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  workspaceStore.getState().openBoard(boardId);
  workspaceStore.getState().setViewport({ x: 0, y: 0, scale: 1 });
});

afterEach(() => {
  presentationStore.getState().exit();
  cleanup();
});

const pick = (input: HTMLInputElement, files: File[]) => {
  Object.defineProperty(input, 'files', { configurable: true, value: files });
  fireEvent.change(input);
};

describe('the quick start', () => {
  it('shows on an empty board only and comes back when the last element goes', () => {
    render(<QuickStart />);
    expect(screen.getByRole('group', { name: 'Łatwy start' })).toBeTruthy();
    const note = newNote({ x: 0, y: 0 }, 'caveat');
    act(() => workspaceStore.getState().changeBoard((board) => appendElements(board, [note])));
    expect(screen.queryByTestId('quick-start')).toBeNull();
    act(() => workspaceStore.getState().undo());
    expect(screen.getByTestId('quick-start')).toBeTruthy();
  });

  it('inserts the same photo file chosen twice, both times 160 left and 120 above the visible centre', () => {
    render(<QuickStart />);
    const input = screen.getByTestId('quick-photo-input') as HTMLInputElement;
    expect(input.accept).toBe('image/png,image/jpeg,image/webp,image/gif');
    expect(input.multiple).toBe(true);
    const file = new File(['x'], 'zrzut.png', { type: 'image/png' });
    pick(input, [file]);
    expect(input.value).toBe('');
    pick(input, [file]);
    expect(inserted.insertPhotos.mock.calls).toEqual([
      [[file], { x: 340, y: 280 }],
      [[file], { x: 340, y: 280 }],
    ]);
  });

  it('opens the recording dialog and the person and place pickers', () => {
    render(<QuickStart />);
    expect(Array.from(screen.getByTestId('quick-start').querySelectorAll('button')).map((b) => b.textContent)).toEqual([
      'Zdjęcie',
      'Nagranie',
      'Notatka',
      'Osoba',
      'Miejsce',
      'Mapa',
      'Oś czasu',
      'Jak używać?',
    ]);
    fireEvent.click(screen.getByRole('button', { name: 'Nagranie' }));
    expect(recordingInsertStore.getState()).toEqual({ open: true });
    fireEvent.click(screen.getByRole('button', { name: 'Miejsce' }));
    expect(registryPickerStore.getState()).toEqual({ kind: 'place' });
  });
});

describe('the quick start tip', () => {
  it.each([
    ['Linux x86_64', 'Zrzut z gry: PrtSc, potem Ctrl+V na tablicy.'],
    ['Win32', 'Zrzut z gry: Win+Shift+S, potem Ctrl+V na tablicy.'],
    ['MacIntel', 'Zrzut z gry: Cmd+Ctrl+Shift+4, potem Ctrl+V na tablicy.'],
  ])('on %s names the screenshot keys of that system', (platform, tip) => {
    expect(quickStartTip(platform)).toBe(tip);
  });

  it('shows the tip of the system the page runs on', () => {
    const platform = vi.spyOn(navigator, 'platform', 'get').mockReturnValue('Linux x86_64');
    render(<QuickStart />);
    expect(screen.getByTestId('quick-start').querySelector('.quick-start-tip')?.textContent).toBe(
      'Zrzut z gry: PrtSc, potem Ctrl+V na tablicy.',
    );
    platform.mockRestore();
  });
});

describe('the tool box', () => {
  it('presses the current tool, switches tools and puts event, phone and chronicle cards at the view centre', () => {
    render(<Toolbox />);
    const toolbar = screen.getByRole('toolbar', { name: 'Przybornik' });
    expect(Array.from(toolbar.querySelectorAll('.tool-btn')).map((b) => b.getAttribute('aria-label'))).toEqual([
      'Zaznacz',
      'Zdjęcie',
      'Nagranie',
      'Osoba',
      'Miejsce',
      'Mapa',
      'Oś czasu',
      'Wydarzenie',
      'Numer telefonu',
      'Kronika',
      'Notatka',
      'Nagłówek',
      'Nitka',
    ]);
    expect(screen.getByRole('button', { name: 'Zaznacz' }).getAttribute('aria-pressed')).toBe('true');
    fireEvent.click(screen.getByRole('button', { name: 'Nitka' }));
    expect(workspaceStore.getState().tool).toBe('connection');
    expect(screen.getByRole('button', { name: 'Nitka' }).getAttribute('aria-pressed')).toBe('true');
    for (const name of ['Wydarzenie', 'Numer telefonu', 'Kronika']) fireEvent.click(screen.getByRole('button', { name }));
    expect(workspaceStore.getState().boards[boardId].elements.map((e) => e.kind)).toEqual(['eventCard', 'phone', 'chronicleCard']);
    fireEvent.click(screen.getByRole('button', { name: 'Osoba' }));
    expect(registryPickerStore.getState()).toEqual({ kind: 'person' });
    fireEvent.click(screen.getByRole('button', { name: 'Nagranie' }));
    expect(recordingInsertStore.getState()).toEqual({ open: true });
  });
});

describe('the presentation bar', () => {
  it('disables "Poprzednia tablica" on the first board and "Następna tablica" on the last', () => {
    const second = workspaceStore.getState().createBoard(caseId, 'Druga');
    render(<PresentationBar />);
    expect(screen.queryByTestId('presentation-bar')).toBeNull();
    act(() => presentationStore.getState().enter());
    const previous = () => screen.getByRole('button', { name: 'Poprzednia tablica' }) as HTMLButtonElement;
    const next = () => screen.getByRole('button', { name: 'Następna tablica' }) as HTMLButtonElement;
    expect(screen.getByText('1 / 2')).toBeTruthy();
    expect([previous().disabled, next().disabled]).toEqual([true, false]);
    act(() => workspaceStore.getState().openBoard(second));
    expect(screen.getByText('2 / 2')).toBeTruthy();
    expect([previous().disabled, next().disabled]).toEqual([false, true]);
    fireEvent.click(screen.getByRole('button', { name: 'Zakończ prezentację' }));
    expect(presentationStore.getState().on).toBe(false);
  });
});
