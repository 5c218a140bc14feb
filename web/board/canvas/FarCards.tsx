// One run of cards in a far-out view, drawn by a single shape: each card
// from its cached picture (the smallest copy that still has a pixel for
// every screen pixel), or as its outline and colour until the picture is
// made. Its hit area is the cards' rectangles; a press on one hands it to
// `onPress` with the card under the pointer.
import type Konva from 'konva';
import { memo, useCallback } from 'react';
import { Shape } from 'react-konva';
import type { CardElement } from '../../model/boardRecords';
import { FOCUS_DIM_OPACITY } from '../../registry/links/focusHighlight';
import type { Theme } from '../../ui/themes';
import { topElementAt } from '../../threads/hitTest';
import { farPicture, pictureLevel } from './farPictures';
import { drawFarOutline, traceCard } from './farOutline';

export const FAR_CARDS_NAME = 'far-cards';

interface FarCardsProps {
  cards: readonly CardElement[];
  theme: Theme;
  /** Whether the focus highlight dims the card. */
  isDimmed: (card: CardElement) => boolean;
  onPress: (id: string, event: Konva.KonvaEventObject<MouseEvent>) => void;
}

export const FarCards = memo(function FarCards({ cards, theme, isDimmed, onPress }: FarCardsProps) {
  const sceneFunc = useCallback(
    (context: Konva.Context, shape: Konva.Shape) => {
      const native = context._context;
      // Screen pixels per board unit, whatever canvas the shape is drawn into.
      const wanted = Math.abs(shape.getAbsoluteScale().x) * context.getCanvas().getPixelRatio();
      for (const card of cards) {
        native.globalAlpha = isDimmed(card) ? FOCUS_DIM_OPACITY : 1;
        const picture = farPicture(card, theme.id);
        if (picture === null) {
          drawFarOutline(native, card, theme);
          continue;
        }
        const { x, y, width, height } = picture.rect;
        const slot = pictureLevel(picture, wanted);
        native.drawImage(slot.canvas, slot.x, slot.y, slot.width, slot.height, x, y, width, height);
      }
      native.globalAlpha = 1;
    },
    [cards, theme, isDimmed],
  );
  const hitFunc = useCallback(
    (context: Konva.Context, shape: Konva.Shape) => {
      context.beginPath();
      for (const card of cards) traceCard(context, card);
      context.fillShape(shape);
    },
    [cards],
  );
  const onMouseDown = useCallback(
    (event: Konva.KonvaEventObject<MouseEvent>) => {
      const point = event.target.getStage()?.getRelativePointerPosition();
      const card = point ? topElementAt(cards, point) : null;
      if (card !== null) onPress(card.id, event);
    },
    [cards, onPress],
  );
  return (
    <Shape
      name={FAR_CARDS_NAME}
      sceneFunc={sceneFunc}
      hitFunc={hitFunc}
      perfectDrawEnabled={false}
      onMouseDown={onMouseDown}
    />
  );
});

