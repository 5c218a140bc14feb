// The menu of the empty board: what can be added at the clicked point, paste,
// select all and fit the view.
import type { Point } from '../../model/boardRecords';
import { activeDocumentStore } from '../../model/activeDocumentStore';
import { openRegistryPicker } from '../../registry/fields/registryPickerStore';
import { fitAllElements } from '../boardFit';
import type { ContextMenuItem } from '../../ui/contextMenu/contextMenuStore';
import { hasCopiedElements, pasteElements } from '../elementClipboard';
import { createEventCard, insertChronicleCard, insertPhoneCard } from '../../registry/insertCards';
import { insertTextElement } from '../insertTextElement';
import { commandMenuItem } from '../../ui/contextMenu/commandMenuItem';
import { openInsertDoc } from '../insertDocStore';
import { openRecordingInsert } from '../recordingInsertStore';
import { pickPhotoFiles } from './pickPhotoFiles';

/** `point` in board coordinates. */
export function canvasMenuItems(point: Point): ContextMenuItem[] {
  const add: ContextMenuItem[] = [
    { label: 'Notatka', icon: 'note', keys: 'N', run: () => void insertTextElement('note', point) },
    { label: 'Nagłówek', keys: 'H', run: () => void insertTextElement('heading', point) },
    { label: 'Zdjęcie…', icon: 'images', run: () => pickPhotoFiles(point) },
    { label: 'Nagranie…', icon: 'recording', run: () => openRecordingInsert(point) },
    { label: 'Osoba…', icon: 'persons', run: () => openRegistryPicker('person', point) },
    { label: 'Miejsce…', icon: 'places', run: () => openRegistryPicker('place', point) },
    commandMenuItem('event.new', 'Wydarzenie', () => void createEventCard(point)),
    commandMenuItem('chronicle.new', 'Kronika', () => void insertChronicleCard(point)),
    { label: 'Numer telefonu', icon: 'persons', run: () => void insertPhoneCard(point) },
    { label: 'Mapa…', icon: 'map', keys: 'P', run: () => openInsertDoc('map', point) },
    { label: 'Oś czasu…', icon: 'timeline', keys: 'O', run: () => openInsertDoc('timeline', point) },
  ];
  return [
    { label: 'Dodaj tutaj', icon: 'add', submenu: add },
    { label: 'Wklej', keys: 'Ctrl+V', disabled: !hasCopiedElements(), run: () => void pasteElements(point) },
    { separator: true },
    { label: 'Zaznacz wszystko', keys: 'Ctrl+A', run: () => void activeDocumentStore.getState().selectAll() },
    { label: 'Dopasuj widok', icon: 'fit', run: () => fitAllElements() },
  ];
}
