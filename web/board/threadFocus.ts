// The threads of the focused element and the elements at their other ends:
// what the canvas emphasises while an element is hovered or selected alone.
import type { BoardElement } from '../model/boardRecords';
import type { ThreadFocus } from '../cards/elementContext';

/** Null without a focus element or without a thread joining it to another element. */
export function threadFocus(id: string | null, elements: readonly BoardElement[]): ThreadFocus | null {
  if (id === null) return null;
  const strings = new Set<string>();
  const others = new Set<string>();
  for (const element of elements) {
    if (element.kind !== 'connection' || element.fromId === element.toId) continue;
    const other = element.fromId === id ? element.toId : element.toId === id ? element.fromId : null;
    if (other === null) continue;
    strings.add(element.id);
    others.add(other);
  }
  return strings.size === 0 ? null : { id, strings, others };
}
