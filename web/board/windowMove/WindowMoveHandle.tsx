// The move handle of the selected map or timeline window: a button over the
// top-left corner of its content that always moves the window, whatever the
// content shows under the pointer.
import type { BoardViewport, MapWindowElement, TimelineWindowElement } from '../../model/boardRecords';
import { ICONS } from '../../ui/icons';
import type { ThemeId } from '../../ui/themes';
import { Tooltip } from '../../ui/Tooltip';
import { startWindowMove } from './startWindowMove';
import { windowHandleRect } from './windowHandleRect';

const LABEL = 'Przesuń okno';

export interface WindowMoveHandleProps {
  el: MapWindowElement | TimelineWindowElement;
  viewport: BoardViewport;
  theme: ThemeId;
  area: { width: number; height: number };
}

export function WindowMoveHandle({ el, viewport, theme, area }: WindowMoveHandleProps) {
  const rect = windowHandleRect(el, viewport, theme, area);
  const Icon = ICONS.move;
  return (
    <div
      className="window-move-handle"
      data-testid="window-move-handle"
      style={{ left: rect.x, top: rect.y, width: rect.width, height: rect.height }}
      onMouseDown={(event) => {
        // No press on the handle reaches the canvas.
        event.stopPropagation();
        startWindowMove(el, viewport.scale, event);
      }}
    >
      <Tooltip label={`${LABEL} — przeciągnij`} side="bottom">
        <button type="button" aria-label={LABEL}>
          <Icon size={16} stroke={1.75} aria-hidden="true" />
        </button>
      </Tooltip>
    </div>
  );
}
