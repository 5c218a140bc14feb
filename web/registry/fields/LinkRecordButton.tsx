// The button that opens the registry picker to link the chosen person or
// place with a record; only a board can take the thread between the two.
import { useWorkspace } from '../../model/workspaceStore';
import { Tooltip } from '../../ui/Tooltip';
import { openRegistryPickerToLink, type RegistryPickerKind } from './registryPickerStore';

export interface LinkRecordButtonProps {
  pick: RegistryPickerKind;
  /** The person or place the chosen record is linked with. */
  linkTo: string;
}

export const NO_BOARD_HINT = 'Otwórz tablicę quovr';

export function LinkRecordButton({ pick, linkTo }: LinkRecordButtonProps) {
  const hasBoard = useWorkspace((state) => state.activeBoardId !== null);
  const text = pick === 'place' ? 'Powiąż z miejscem…' : 'Powiąż z osobą…';
  if (hasBoard) {
    return (
      <button type="button" onClick={() => openRegistryPickerToLink(pick, linkTo)}>
        {text}
      </button>
    );
  }
  return (
    <Tooltip label={NO_BOARD_HINT} side="top">
      <span className="pe-disabled-tip">
        <button type="button" disabled title={NO_BOARD_HINT}>
          {text}
        </button>
      </span>
    </Tooltip>
  );
}
