// The panel in the middle of an empty board with the first things to do.
import { useRef } from 'react';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { openRegistryPicker } from '../../registry/fields/registryPickerStore';
import { viewportCenter } from '../../model/stageSize';
import { setHelpOpen } from '../../ui/helpDialogStore';
import { SCREENSHOT_KEYS, systemFamily } from '../../ui/platformWords';
import { insertTextElement } from '../insertTextElement';
import { openInsertDoc } from '../insertDocStore';
import { openRecordingInsert } from '../recordingInsertStore';
import { PhotoFileInput } from './PhotoFileInput';

function visibleCentre() {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  return board ? viewportCenter(board.viewport) : null;
}

/** The tip under the buttons, with the screenshot keys of the user's own system. */
export const quickStartTip = (platform?: string): string =>
  `Zrzut z gry: ${SCREENSHOT_KEYS[systemFamily(platform)]}, potem Ctrl+V na tablicy.`;

export function QuickStart() {
  const isEmpty = useWorkspace((s) => getOwn(s.boards, s.activeBoardId)?.elements.length === 0);
  const photoInput = useRef<HTMLInputElement | null>(null);
  if (!isEmpty) return null;
  const note = () => {
    const point = visibleCentre();
    if (point) insertTextElement('note', point);
  };
  return (
    <div className="quick-start" role="group" aria-label="Łatwy start" data-testid="quick-start">
      <h2>Od czego zacząć?</h2>
      <div className="quick-start-buttons">
        <button type="button" onClick={() => photoInput.current?.click()}>
          Zdjęcie
        </button>
        <button type="button" onClick={() => openRecordingInsert()}>
          Nagranie
        </button>
        <button type="button" onClick={note}>
          Notatka
        </button>
        <button type="button" onClick={() => openRegistryPicker('person')}>
          Osoba
        </button>
        <button type="button" onClick={() => openRegistryPicker('place')}>
          Miejsce
        </button>
        <button type="button" onClick={() => openInsertDoc('map')}>
          Mapa
        </button>
        <button type="button" onClick={() => openInsertDoc('timeline')}>
          Oś czasu
        </button>
        <button type="button" onClick={() => setHelpOpen(true)}>
          Jak używać?
        </button>
      </div>
      <p className="quick-start-tip">{quickStartTip()}</p>
      <PhotoFileInput ref={photoInput} testId="quick-photo-input" centre={visibleCentre} />
    </div>
  );
}
