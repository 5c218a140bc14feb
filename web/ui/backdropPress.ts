import type { MouseEvent, PointerEvent } from 'react';

/**
 * Handlers for a modal backdrop that closes on a press beside the dialog: the
 * press must both start and end on the backdrop itself, so a drag that starts
 * inside the dialog (selecting text, say) and ends beside it keeps it open.
 */
export function backdropPress(onClose: () => void) {
  let pressedOnBackdrop = false;
  return {
    onPointerDown(event: PointerEvent<HTMLElement>) {
      pressedOnBackdrop = event.target === event.currentTarget;
    },
    onClick(event: MouseEvent<HTMLElement>) {
      const close = pressedOnBackdrop && event.target === event.currentTarget;
      pressedOnBackdrop = false;
      if (close) onClose();
    },
  };
}
