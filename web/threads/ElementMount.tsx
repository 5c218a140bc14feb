// The non-listening group after each element with what holds it on the
// board, including an extra magnet or pin where a thread attaches to it.
import { memo } from 'react';
import { Group } from 'react-konva';
import { ElementMounts } from '../cards/ElementMounts';
import type { CardElement } from '../model/boardRecords';
import type { Theme } from '../ui/themes';
import { useAnchorPins } from './anchorPinStore';

export const ElementMount = memo(function ElementMount({ el, theme }: { el: CardElement; theme: Theme }) {
  const anchorPins = useAnchorPins(el.id);
  return (
    <Group name="mount" listening={false}>
      <ElementMounts el={el} theme={theme} anchorPins={anchorPins} />
    </Group>
  );
});
