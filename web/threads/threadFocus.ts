// The threads of the focused element and the elements at their other ends.
import type { BoardElement } from '../model/boardRecords';
import type { ThreadFocus } from '../cards/elementContext';

export type { ThreadFocus };

/** Null when no thread joins the element to another element; only the threads among the elements count. */
export function threadFocus(id: string | null, elements: readonly BoardElement[]): ThreadFocus | null {
  if (id === null) return null;
  const strings = new Set<string>();
  const others = new Set<string>();
  for (const thread of elements) {
    if (thread.kind !== 'connection') continue;
    const other: string | null = thread.fromId === id ? thread.toId : thread.toId === id ? thread.fromId : null;
    if (other === null || other === id) continue;
    strings.add(thread.id);
    others.add(other);
  }
  return strings.size === 0 ? null : { id, strings, others };
}
