// The resize and rotate handles around the selected cards.
import type Konva from 'konva';
import { useEffect, useRef, type RefObject } from 'react';
import { Transformer } from 'react-konva';
import type { BoardElement } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import type { ThemeId } from '../../ui/themes';
import { elementsByIdOf } from '../../registry/links/threadEnds';
import { commitTransform } from './commitTransform';

/** A proposed box narrower or lower than this many screen pixels is refused. */
export const MIN_BOX_PX = 24;

type Box = { x: number; y: number; width: number; height: number; rotation: number };

export const refuseSmallBox = (previous: Box, proposed: Box): Box =>
  proposed.width < MIN_BOX_PX || proposed.height < MIN_BOX_PX ? previous : proposed;

/** Corner handles keep the ratio only when every selected element is a photo or a map window. */
export function keepsRatio(selection: readonly string[], elementsById: ReadonlyMap<string, BoardElement>): boolean {
  return (
    selection.length > 0 &&
    selection.every((id) => {
      const kind = elementsById.get(id)?.kind;
      return kind === 'photo' || kind === 'mapWindow';
    })
  );
}

interface SelectionTransformerProps {
  stageRef: RefObject<Konva.Stage | null>;
  selection: readonly string[];
  elements: readonly BoardElement[];
  accent: string;
  caseId: string;
  themeId: ThemeId;
}

export function SelectionTransformer({ stageRef, selection, elements, accent, caseId, themeId }: SelectionTransformerProps) {
  const transformer = useRef<Konva.Transformer>(null);
  const elementsById = elementsByIdOf(elements);

  useEffect(() => {
    const node = transformer.current;
    const stage = stageRef.current;
    if (!node || !stage) return;
    const selected = new Set(selection);
    const nodes =
      selected.size === 0
        ? []
        : stage.find('.board-element').filter((candidate) => selected.has(candidate.id()));
    node.nodes(nodes);
    node.getLayer()?.batchDraw();
  }, [selection, elements, stageRef]);

  return (
    <Transformer
      ref={transformer}
      rotateEnabled
      flipEnabled={false}
      keepRatio={keepsRatio(selection, elementsById)}
      ignoreStroke
      borderStroke={accent}
      anchorStroke={accent}
      anchorFill="#ffffff"
      anchorSize={9}
      anchorCornerRadius={2}
      rotateAnchorOffset={28}
      boundBoxFunc={refuseSmallBox}
      onTransformStart={() => workspaceStore.getState().beginGesture()}
      onTransformEnd={() => {
        const node = transformer.current;
        const state = workspaceStore.getState();
        const board = getOwn(state.boards, state.activeBoardId);
        if (node && board) commitTransform(node.nodes(), elementsByIdOf(board.elements), caseId, themeId);
      }}
    />
  );
}
