// The board's floating column of tools and insertions.
import { useRef } from 'react';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import type { BoardToolId } from '../../model/workspaceTypes';
import { openRegistryPicker } from '../../registry/fields/registryPickerStore';
import { TOOL_ICONS, type ToolIconName } from '../../ui/icons';
import { ToolButton } from '../../ui/ToolButton';
import { viewportCenter } from '../../model/stageSize';
import { BOARD_TOOL_HINTS } from '../hintFor';
import { createEventCard, insertChronicleCard, insertPhoneCard } from '../../registry/insertCards';
import { openInsertDoc } from '../insertDocStore';
import { openRecordingInsert } from '../recordingInsertStore';
import { PhotoFileInput } from './PhotoFileInput';

interface ToolEntry {
  kind: 'tool';
  tool: BoardToolId;
  label: string;
  key: string;
}

interface ActionEntry {
  kind: 'action';
  icon: ToolIconName;
  label: string;
  key?: string;
  hint: string;
  run(): void;
}

const tool = (id: BoardToolId, label: string, key: string): ToolEntry => ({ kind: 'tool', tool: id, label, key });

export function Toolbox() {
  const current = useWorkspace((s) => s.tool);
  const photoInput = useRef<HTMLInputElement | null>(null);

  // The centre of the stage (its size as the canvas reports it) in board coordinates.
  const stageCentre = () => {
    const { boards, activeBoardId } = workspaceStore.getState();
    const board = getOwn(boards, activeBoardId);
    return board ? viewportCenter(board.viewport) : null;
  };

  const entries: Array<ToolEntry | ActionEntry> = [
    tool('select', 'Zaznacz', 'V'),
    {
      kind: 'action',
      icon: 'photo',
      label: 'Zdjęcie',
      hint: 'wybierz plik (lub przeciągnij na tablicę)',
      run: () => photoInput.current?.click(),
    },
    {
      kind: 'action',
      icon: 'recording',
      label: 'Nagranie',
      hint: 'plik wideo / dźwięku z dysku albo link (lub przeciągnij plik na tablicę)',
      run: () => openRecordingInsert(),
    },
    {
      kind: 'action',
      icon: 'person',
      label: 'Osoba',
      hint: 'wstaw kartę osoby z kartoteki albo załóż nową',
      run: () => openRegistryPicker('person'),
    },
    {
      kind: 'action',
      icon: 'place',
      label: 'Miejsce',
      hint: 'wstaw kartę miejsca z rejestru albo załóż nowe',
      run: () => openRegistryPicker('place'),
    },
    {
      kind: 'action',
      icon: 'map',
      label: 'Mapa',
      key: 'P',
      hint: 'wstaw mapę z quovr albo jej fragment',
      run: () => openInsertDoc('map'),
    },
    {
      kind: 'action',
      icon: 'timeline',
      label: 'Oś czasu',
      key: 'O',
      hint: 'wstaw oś czasu z quovr',
      run: () => openInsertDoc('timeline'),
    },
    {
      kind: 'action',
      icon: 'event',
      label: 'Wydarzenie',
      key: 'E',
      hint: 'nowe wydarzenie w quovrach i jego karta (kiedy, gdzie, kto)',
      run: () => void createEventCard(),
    },
    {
      kind: 'action',
      icon: 'phone',
      label: 'Numer telefonu',
      hint: 'karta z numerem (np. nieznany numer z billingu); do niej można ciągnąć nitki',
      run: () => void insertPhoneCard(),
    },
    {
      kind: 'action',
      icon: 'chronicle',
      label: 'Kronika',
      key: 'K',
      hint: 'chronologiczna lista wydarzeń quovr',
      run: () => void insertChronicleCard(),
    },
    tool('note', 'Notatka', 'N'),
    tool('heading', 'Nagłówek', 'H'),
    tool('connection', 'Nitka', 'C'),
  ];

  return (
    <div className="toolbox toolbox-float" role="toolbar" aria-label="Przybornik" aria-orientation="vertical">
      {entries.map((entry) =>
        entry.kind === 'tool' ? (
          <ToolButton
            key={entry.tool}
            icon={TOOL_ICONS[entry.tool]}
            label={entry.label}
            shortcut={entry.key}
            hint={BOARD_TOOL_HINTS[entry.tool]}
            pressed={current === entry.tool}
            onClick={() => workspaceStore.getState().setTool(entry.tool)}
          />
        ) : (
          <ToolButton
            key={entry.label}
            icon={TOOL_ICONS[entry.icon]}
            label={entry.label}
            shortcut={entry.key}
            hint={entry.hint}
            onClick={entry.run}
          />
        ),
      )}
      <PhotoFileInput ref={photoInput} testId="photo-input" centre={stageCentre} />
    </div>
  );
}
