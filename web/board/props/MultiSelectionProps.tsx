// The settings several selected cards share: text font and size for all of
// them, and the card fields of each kind of record card among them.
import { useRef } from 'react';
import { useShallow } from 'zustand/react/shallow';
import { setElementFont, setFontScale } from '../elementCommands';
import { fontScaleOf } from '../../cards/fontScale';
import type { BoardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { useWorkspace } from '../../model/workspaceStore';
import { PanelSection } from '../../registry/fields/PanelSection';
import { FontSelect } from './FontSelect';
import { SharedCardFieldsProps } from './SharedCardFieldsProps';
import { TextScaleSlider } from './TextScaleProps';

export const CHANGE_ALL_OPTION = '— zmień dla wszystkich —';

export function MultiSelectionProps({ ids }: { ids: readonly string[] }) {
  const elements = useWorkspace(
    useShallow((state) => {
      const board = getOwn(state.boards, state.activeBoardId);
      const wanted = new Set(ids);
      return board ? board.elements.filter((element) => wanted.has(element.id)) : [];
    }),
  );
  // The first change of a slider run is the one undo step of the run.
  const isLive = useRef(false);
  const endLive = () => {
    isLive.current = false;
  };
  const first: BoardElement | undefined = elements[0];
  const percent = Math.round((first ? fontScaleOf(first) : 1) * 100);

  const scaleAll = (value: number) => {
    setFontScale(ids, value / 100, !isLive.current);
    isLive.current = true;
  };

  return (
    <>
      <PanelSection title="Tekst">
        <FontSelect value="" emptyOption={CHANGE_ALL_OPTION} onChange={(font) => font && setElementFont(ids, font)} />
        <TextScaleSlider percent={percent} onChange={scaleAll} onEnd={endLive} />
      </PanelSection>
      <SharedCardFieldsProps elements={elements} />
    </>
  );
}
