// Moving one element in the layer order of its board.
import { reorderElements, type LayerOp } from '../reorderElements';

const LAYER_BUTTONS: readonly { op: LayerOp; label: string; keys: string }[] = [
  { op: 'front', label: 'Na wierzch', keys: 'Ctrl+Shift+]' },
  { op: 'up', label: 'Wyżej', keys: 'Ctrl+]' },
  { op: 'down', label: 'Niżej', keys: 'Ctrl+[' },
  { op: 'back', label: 'Na spód', keys: 'Ctrl+Shift+[' },
];

export function LayerActions({ id }: { id: string }) {
  return (
    <div className="props-actions">
      {LAYER_BUTTONS.map(({ op, label, keys }) => (
        <button key={op} type="button" title={keys} onClick={() => reorderElements([id], op)}>
          {label}
        </button>
      ))}
    </div>
  );
}
