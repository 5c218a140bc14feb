// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import type { RecordingElement } from '../../model/boardRecords';
import { newRecording } from '../../model/elementFactories';
import { db } from '../../model/localDatabase';
import { dbPutMedia } from '../../model/persistence';
import { workspaceStore } from '../../model/workspaceStore';
import { shellStore } from '../../ui/shellStore';
import { recordingPlayerStore } from '../../library/recordingPlayerStore';
import { activate, activeBoard, boardOf, caseEvent, seedRegistry } from '../../threads/threadFixtures';
import { RECORDING_LINK_ERROR } from '../RecordingInsertDialog';
import { PropertiesPanel } from './PropertiesPanel';
import { undoAll } from './propsFixtures';

const fileCard = (height: number): RecordingElement => ({
  ...newRecording({ x: 0, y: 0 }, { mediaId: 'media-1', kind: 'video', title: 'Przesłuchanie' }),
  id: 'rec',
  height,
});
const linkCard = (): RecordingElement => ({
  ...newRecording({ x: 0, y: 0 }, { url: 'https://youtu.be/abc123', title: 'YouTube abc123' }),
  id: 'rec',
});
const card = () => activeBoard().elements.find((element) => element.id === 'rec') as RecordingElement;
const section = (head: string) => screen.getByRole('button', { name: head }).closest('.panel-section') as HTMLElement;

function show(element: RecordingElement) {
  activate(boardOf([element]));
  workspaceStore.setState({ selection: ['rec'] });
  render(<PropertiesPanel />);
}

beforeEach(async () => {
  shellStore.setState({ propsCollapsed: false });
  seedRegistry({
    events: [caseEvent('ev', { title: 'Napad', start: null }), caseEvent('elsewhere', { title: 'Obce' }, 'other-case')],
  });
  await db.open();
  await db.media.clear();
  await dbPutMedia({
    id: 'media-1',
    caseId: 'case-1',
    kind: 'video',
    mime: 'video/webm',
    name: 'przesluchanie.webm',
    size: 3 * 1048576,
    duration: 83,
    posterImageId: null,
    createdAt: 1,
    blob: new Blob(['x']),
  });
});

afterEach(() => {
  cleanup();
  recordingPlayerStore.setState({ openId: null });
});

describe('the recording sections', () => {
  it('come before the look, in their order, with the file’s name and meta', async () => {
    show(fileCard(240));
    const heads = screen.getAllByRole('button', { expanded: true }).map((head) => head.textContent?.trim());
    expect(heads.slice(0, 4)).toEqual(['Nagranie', 'Momenty', 'Wydarzenie', 'Wygląd']);
    const recording = section('Nagranie');
    await waitFor(() => expect(within(recording).getByText('przesluchanie.webm')).not.toBeNull());
    expect(recording.querySelector('.recording-meta')?.textContent).toBe('3,0 MB · 1:23');
    // A browser has no folder to show.
    expect(within(recording).queryByRole('button', { name: 'Pokaż w folderze' })).toBeNull();
    fireEvent.click(within(recording).getByRole('button', { name: '▶ Odtwórz' }));
    expect(recordingPlayerStore.getState().openId).toBe('rec');
  });

  it.each([
    [100, 151],
    [240, 240],
  ])('linking an event to a video card %s high leaves it %s high, in one undo step', async (height, after) => {
    show(fileCard(height));
    const events = section('Wydarzenie');
    // The card's kind is known once its record is read.
    await waitFor(() => expect(within(section('Nagranie')).getByText('przesluchanie.webm')).not.toBeNull());
    fireEvent.change(within(events).getByRole('combobox', { name: 'Powiąż z wydarzeniem' }), { target: { value: 'ev' } });
    expect([card().eventId, card().height]).toEqual(['ev', after]);
    expect(within(events).getByText('Napad')).not.toBeNull();
    expect(undoAll()).toBe(1);
    expect([card().eventId, card().height]).toEqual([undefined, height]);
  });

  it('shows a link to another case’s event as unlinked, offering only this case’s events', () => {
    show({ ...linkCard(), eventId: 'elsewhere' });
    const events = section('Wydarzenie');
    const select = within(events).getByRole('combobox', { name: 'Powiąż z wydarzeniem' }) as HTMLSelectElement;
    expect(Array.from(select.options).map((option) => option.text)).toEqual(['Wybierz wydarzenie…', 'Bez daty — Napad']);
    expect(within(events).queryByRole('button', { name: 'Odłącz' })).toBeNull();
  });

  it('tells of a linked event that was deleted and unlinks it', () => {
    show({ ...linkCard(), eventId: 'gone' });
    const events = section('Wydarzenie');
    expect(within(events).getByText('Powiązane wydarzenie zostało usunięte.')).not.toBeNull();
    fireEvent.click(within(events).getByRole('button', { name: 'Odłącz' }));
    expect('eventId' in card()).toBe(false);
  });

  it('creates an event from the recording only once a time is chosen', () => {
    show(linkCard());
    const events = section('Wydarzenie');
    fireEvent.click(within(events).getByRole('button', { name: 'Utwórz wydarzenie z nagrania' }));
    const create = within(events).getByRole('button', { name: 'Utwórz' });
    expect(create).toHaveProperty('disabled', true);
    const picker = within(events).getByRole('group', { name: 'Data i godzina wydarzenia' });
    fireEvent.click(within(picker).getByRole('button', { name: /^Data i godzina wydarzenia:/ }));
    const time = within(picker).getByRole('textbox', { name: 'Data i godzina wydarzenia — godzina' });
    fireEvent.change(time, { target: { value: '12:30' } });
    fireEvent.keyDown(time, { key: 'Enter' });
    expect(create).toHaveProperty('disabled', false);
    act(() => fireEvent.click(create));
    const created = card().eventId!;
    expect(created).toBeDefined();
    expect(within(section('Wydarzenie')).getByText('YouTube abc123')).not.toBeNull();
  });

  it('marks an address that is no recording link invalid and keeps the text; a link is written', () => {
    show(linkCard());
    const address = screen.getByRole('textbox', { name: 'Adres nagrania' });
    fireEvent.change(address, { target: { value: 'abc' } });
    fireEvent.blur(address);
    expect(address.getAttribute('aria-invalid')).toBe('true');
    expect(address).toHaveProperty('value', 'abc');
    expect(screen.getByRole('alert').textContent).toBe(RECORDING_LINK_ERROR);
    expect(card().url).toBe('https://youtu.be/abc123');
    fireEvent.change(address, { target: { value: 'https://streamable.com/xyz' } });
    fireEvent.keyDown(address, { key: 'Enter' });
    expect([address.getAttribute('aria-invalid'), screen.queryByRole('alert'), card().url]).toEqual([
      null,
      null,
      'https://streamable.com/xyz',
    ]);
  });

  it('edits the moments, opening a link’s moment at its time', () => {
    show({ ...linkCard(), moments: [{ t: 60, label: '' }] });
    const moments = section('Momenty');
    expect(within(moments).getByRole('button', { name: 'Otwórz od 1:00' })).not.toBeNull();
    fireEvent.change(within(moments).getByRole('textbox', { name: 'Czas nowego momentu' }), { target: { value: '5' } });
    fireEvent.click(within(moments).getByRole('button', { name: 'Dodaj moment' }));
    expect(card().moments).toEqual([
      { t: 5, label: '' },
      { t: 60, label: '' },
    ]);
  });
});
