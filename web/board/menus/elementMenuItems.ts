// The menu of chosen board elements: groups of items for what they are,
// with a separator between two groups that have items.
import { activeDocumentStore } from '../../model/activeDocumentStore';
import type { AnchorName, BoardElement, ChronicleCardElement, ConnectionElement, NoteElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import type { ContextMenuItem } from '../../ui/contextMenu/contextMenuStore';
import { copySelection } from '../elementClipboard';
import { getTheme } from '../../ui/theme';
import { THEMES } from '../../ui/themes';
import { setAnchors } from '../../threads/anchorCommands';
import { takesAnchors } from '../../threads/anchors';
import { THREAD_LAYER_OPTIONS, setThreadLayer, threadLayerOf } from '../../threads/threadLayers';
import { openChronicleExport } from '../../timelines/openChronicleExport';
import { patchBoardElement } from '../elementCommands';
import { focusLabelField, focusNoteField } from '../propertiesFocus';
import { reorderElements } from '../reorderElements';
import { setThreadColor, setThreadWidth, THREAD_COLORS, THREAD_WIDTHS } from '../threadStyleCommands';
import { chronicleRowMenuItems } from './chronicleRowMenuItems';
import { openLinkedRecord, openRecordLabel } from './openLinkedRecord';
import { fitMapWindow, zoomMapWindow } from '../mapWindowView';
import { startThreadFrom } from './startThreadFrom';

const ANCHOR_SETS: readonly [string, AnchorName[] | null][] = [
  ['Środki boków', ['n', 'e', 's', 'w']],
  ['Narożniki', ['nw', 'ne', 'se', 'sw']],
  ['Wszystkie punkty', ['nw', 'n', 'ne', 'e', 'se', 's', 'sw', 'w']],
  ['Jak dotąd', null],
];

/** The current theme's note colours, then the note's own colour when it is not among them. */
export function noteColorChoices(note: Pick<NoteElement, 'color'>): string[] {
  const colors = [...THEMES[getTheme()].noteColors];
  if (!colors.includes(note.color)) colors.push(note.color);
  return colors;
}

function noteColorItems(note: NoteElement): ContextMenuItem[] {
  return noteColorChoices(note).map((color) => ({
    label: color,
    swatch: color,
    run: () => patchBoardElement(note.id, { color }),
  }));
}

function threadStyleItems(thread: ConnectionElement): ContextMenuItem[] {
  const colors: ContextMenuItem[] = THREAD_COLORS.map(({ name, value }) => ({
    label: name,
    swatch: value,
    run: () => setThreadColor(thread.id, value),
  }));
  const widths: ContextMenuItem[] = [
    { label: 'Domyślna', run: () => setThreadWidth(thread.id, null) },
    ...THREAD_WIDTHS.map(({ name, value }) => ({ label: name, run: () => setThreadWidth(thread.id, value) })),
  ];
  return [
    { label: 'Kolor', icon: 'palette', submenu: colors },
    { label: 'Grubość', icon: 'line', submenu: widths },
  ];
}

/** Group 2: the chronicle card's export, of the board's case with the card's own settings. */
function chronicleExportItems(card: ChronicleCardElement, caseId: string | null): ContextMenuItem[] {
  if (!caseId) return [];
  const { title, filter, includeTimelines } = card;
  const run = () => openChronicleExport({ caseId, title, filter, includeTimelines });
  return [{ label: 'Eksportuj kronikę…', icon: 'events', run }];
}

/** Group 3: opening what the single element stands for. */
function openItems(single: BoardElement): ContextMenuItem[] {
  const label = openRecordLabel(single.kind);
  const items: ContextMenuItem[] = label === null ? [] : [{ label, icon: 'open', run: () => openLinkedRecord(single) }];
  if (single.kind === 'mapWindow') {
    items.push(
      { label: 'Przybliż mapę', icon: 'add', run: () => zoomMapWindow(single, 1) },
      { label: 'Oddal mapę', icon: 'minus', run: () => zoomMapWindow(single, -1) },
      { label: 'Pokaż całą mapę', icon: 'fit', run: () => fitMapWindow(single) },
    );
  }
  return items;
}

/** Group 4: the single element's note, thread start or label, and its colour and width. */
function singleItems(single: BoardElement): ContextMenuItem[] {
  const items: ContextMenuItem[] = [{ label: 'Notatka', icon: 'note', run: () => focusNoteField() }];
  if (single.kind === 'connection') {
    items.push({ label: 'Etykieta', icon: 'label', run: () => focusLabelField() }, ...threadStyleItems(single));
    return items;
  }
  items.push({ label: 'Nitka z tego elementu', icon: 'link', run: () => startThreadFrom(single.id) });
  if (single.kind === 'note') items.push({ label: 'Kolor', icon: 'palette', submenu: noteColorItems(single) });
  return items;
}

function anchorItems(found: readonly BoardElement[]): ContextMenuItem[] {
  const ids = found.filter((el) => takesAnchors(el.kind)).map((el) => el.id);
  if (ids.length === 0) return [];
  const sets: ContextMenuItem[] = ANCHOR_SETS.map(([label, anchors]) => ({ label, run: () => setAnchors(ids, anchors) }));
  return [{ label: 'Zaczepienie nitek', icon: 'link', submenu: sets }];
}

function threadLayerItems(found: readonly BoardElement[]): ContextMenuItem[] {
  const threads = found.filter((el): el is ConnectionElement => el.kind === 'connection');
  if (threads.length === 0) return [];
  const ids = threads.map((thread) => thread.id);
  const layers = new Set(threads.map(threadLayerOf));
  const shared = layers.size === 1 ? threadLayerOf(threads[0]) : null;
  const options: ContextMenuItem[] = THREAD_LAYER_OPTIONS.map((option) => ({
    label: option.value === shared ? `${option.label} ✓` : option.label,
    run: () => setThreadLayer(ids, option.value),
  }));
  return [{ label: threads.length > 1 ? 'Położenie nitek' : 'Położenie nitki', icon: 'toFront', submenu: options }];
}

function layerOrderItems(ids: readonly string[]): ContextMenuItem[] {
  return [
    { label: 'Duplikuj', icon: 'copy', keys: 'Ctrl+D', run: () => void activeDocumentStore.getState().duplicateSelection() },
    { label: 'Na wierzch', icon: 'toFront', keys: 'Ctrl+Shift+]', run: () => reorderElements(ids, 'front') },
    { label: 'Wyżej', icon: 'layerUp', keys: 'Ctrl+]', run: () => reorderElements(ids, 'up') },
    { label: 'Niżej', icon: 'layerDown', keys: 'Ctrl+[', run: () => reorderElements(ids, 'down') },
    { label: 'Na spód', icon: 'toBack', keys: 'Ctrl+Shift+[', run: () => reorderElements(ids, 'back') },
    { label: 'Kopiuj', keys: 'Ctrl+C', run: () => void copySelection() },
  ];
}

/** Non-empty groups joined by separators, none first or last. */
export function joinGroups(groups: readonly ContextMenuItem[][]): ContextMenuItem[] {
  const items: ContextMenuItem[] = [];
  for (const group of groups) {
    if (group.length === 0) continue;
    if (items.length > 0) items.push({ separator: true });
    items.push(...group);
  }
  return items;
}

/** The menu of the elements with these ids on the active board, in the order of the ids. */
export function elementMenuItems(ids: readonly string[]): ContextMenuItem[] {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (board === undefined) return [];
  const byId = new Map(board.elements.map((el) => [el.id, el]));
  const found = ids.flatMap((id) => {
    const el = byId.get(id);
    return el === undefined ? [] : [el];
  });
  if (found.length === 0) return [];
  const single = found.length === 1 ? found[0] : null;
  const cardsOnly = found.every((el) => el.kind !== 'connection');
  const foundIds = found.map((el) => el.id);
  // A map window's view items join group 3 with their own commands.
  return joinGroups([
    single?.kind === 'chronicleCard' ? chronicleRowMenuItems(single, board.caseId) : [],
    single?.kind === 'chronicleCard' ? chronicleExportItems(single, board.caseId) : [],
    single !== null ? openItems(single) : [],
    single !== null ? singleItems(single) : [],
    anchorItems(found),
    threadLayerItems(found),
    cardsOnly ? layerOrderItems(foundIds) : [],
    [{ label: 'Usuń', icon: 'trash', keys: 'Del', run: () => void activeDocumentStore.getState().deleteSelection() }],
  ]);
}
