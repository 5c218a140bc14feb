// The right-hand panel of an open board: the properties of the one selected
// element, or the settings several selected cards share.
import { useWorkspace } from '../../model/workspaceStore';
import { SidePanel } from '../../ui/SidePanel';
import { MultiSelectionProps } from './MultiSelectionProps';
import { panelChoiceKey, panelChoiceOf } from './panelSelection';
import { SingleElementPanel } from './SingleElementPanel';
import { useActiveBoard, useBoardElement } from './panelHooks';

function SingleProps({ id }: { id: string }) {
  const board = useActiveBoard();
  const element = useBoardElement(id);
  if (!board || !element) return null;
  return (
    <SidePanel title="Właściwości">
      <SingleElementPanel key={element.id} element={element} board={board} />
    </SidePanel>
  );
}

export function PropertiesPanel() {
  const key = useWorkspace(panelChoiceKey);
  const choice = panelChoiceOf(key);
  if (choice.kind === 'single') return <SingleProps id={choice.id} />;
  if (choice.kind === 'multiple') {
    return (
      <SidePanel title="Zaznaczone elementy">
        <MultiSelectionProps key={key} ids={choice.ids} />
      </SidePanel>
    );
  }
  return null;
}
