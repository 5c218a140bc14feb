import { useWorkspace } from '../../model/workspaceStore';
import { useRegistryPicker } from '../../registry/fields/registryPickerStore';
import { CardPickerDialog } from './CardPickerDialog';

/** The registry picker while it is open and a board is active. */
export function CardPicker() {
  const kind = useRegistryPicker((s) => s.kind);
  const linkTo = useRegistryPicker((s) => s.linkTo);
  const hasBoard = useWorkspace((s) => s.activeBoardId !== null && Object.hasOwn(s.boards, s.activeBoardId));
  if (kind === null || !hasBoard) return null;
  return <CardPickerDialog key={`${kind}:${linkTo ?? ''}`} kind={kind} linkTo={linkTo} />;
}
