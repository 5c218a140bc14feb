import { beforeEach, describe, expect, it } from 'vitest';
import type { BoardElement } from '../../model/boardRecords';
import { newBoardLink, newNote, newPersonCard, newRecording } from '../../model/elementFactories';
import { workspaceStore } from '../../model/workspaceStore';
import { personDialogStore } from '../../registry/recordDialogStores';
import { openLinkedRecord, openRecordLabel } from './openLinkedRecord';
import { recordingPlayerStore } from '../../library/recordingPlayerStore';

const at = { x: 0, y: 0 };
let caseId: string;
let otherCaseBoard: string;
let subBoard: string;

beforeEach(() => {
  recordingPlayerStore.setState({ openId: null });
  personDialogStore.setState({ openId: null, fresh: null });
  workspaceStore.setState({ cases: [], boards: {}, activeBoardId: null, selection: [], toasts: [] });
  const workspace = workspaceStore.getState();
  caseId = workspace.createCase('Sprawa');
  subBoard = workspace.createBoard(caseId, 'Podtablica');
  otherCaseBoard = workspace.createBoard(workspace.createCase('Inna'), 'Obca');
  workspace.openBoard(workspace.createBoard(caseId, 'Tablica'));
});

describe('openLinkedRecord', () => {
  it('opens the player of a recording card', () => {
    const recording = newRecording(at, { url: 'https://example.com/v', title: 'Film' });
    openLinkedRecord(recording);
    expect(recordingPlayerStore.getState().openId).toBe(recording.id);
  });

  it("opens a folder card's board only within the case", () => {
    openLinkedRecord(newBoardLink(at, otherCaseBoard));
    expect(workspaceStore.getState().activeBoardId).not.toBe(otherCaseBoard);
    openLinkedRecord(newBoardLink(at, subBoard));
    expect(workspaceStore.getState().activeBoardId).toBe(subBoard);
  });

  it('opens nothing for a person card whose person is gone, nor for a note', () => {
    const before = workspaceStore.getState();
    openLinkedRecord(newPersonCard(at, 'brak'));
    openLinkedRecord(newNote(at, 'caveat'));
    expect(personDialogStore.getState().openId).toBeNull();
    expect(workspaceStore.getState().editingId).toBe(before.editingId);
  });

  it.each<[BoardElement['kind'], string | null]>([
    ['person', 'Otwórz kartotekę'],
    ['placeCard', 'Otwórz miejsce'],
    ['eventCard', 'Otwórz wydarzenie'],
    ['boardLink', 'Otwórz tablicę'],
    ['mapWindow', 'Otwórz mapę'],
    ['timelineWindow', 'Otwórz oś czasu'],
    ['recording', 'Odtwórz nagranie'],
    ['note', null],
    ['connection', null],
  ])('labels opening a %s "%s"', (kind, label) => {
    expect(openRecordLabel(kind)).toBe(label);
  });
});
