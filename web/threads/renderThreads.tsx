// A drawing pass over the threads of a board.
import type { ReactElement } from 'react';
import { Group } from 'react-konva';
import type { ElementRenderContext } from '../cards/elementContext';
import type { ConnectionElement } from '../model/boardRecords';
import type { PlacedById } from './threadCovers';
import { FarThreadPass, type FarThreads } from './FarThreadPass';
import { ThreadItem } from './ThreadItem';
import type { ThreadPart } from './ThreadView';

const GROUP_NAMES: Readonly<Record<ThreadPart, string>> = {
  line: 'connections-below',
  decor: 'connection-labels',
  all: 'connections',
};

const NO_CARDS: PlacedById = new Map();

/**
 * Only translucent threads and threads into windows look at the other cards;
 * the others keep their props, and skip drawing, while unrelated cards move.
 */
const readsCards = (thread: ConnectionElement): boolean =>
  thread.layer === 'translucent' || thread.fromItem !== undefined || thread.toItem !== undefined;

/**
 * One item per thread whose two end elements are placed. A thread looks
 * selected only when it is the whole selection; pass an empty selection in
 * PNG export mode. Far out (`far`), the threads at rest are drawn by shared
 * shapes instead (FarThreadPass).
 */
export function renderThreads(
  threads: readonly ConnectionElement[],
  placed: PlacedById,
  ctx: ElementRenderContext,
  selection: readonly string[],
  part: ThreadPart = 'all',
  far?: FarThreads,
): ReactElement {
  const selectedId = selection.length === 1 ? selection[0] : null;
  if (far !== undefined) {
    return (
      <Group key={GROUP_NAMES[part]} name={GROUP_NAMES[part]} listening={ctx.tool === 'select'}>
        <FarThreadPass
          threads={threads}
          placed={placed}
          ctx={ctx}
          selectedId={selectedId}
          part={part}
          far={far}
          readsCards={readsCards}
        />
      </Group>
    );
  }
  const items: ReactElement[] = [];
  for (const thread of threads) {
    const from = placed.get(thread.fromId);
    const to = placed.get(thread.toId);
    if (!from || !to) continue;
    items.push(
      <ThreadItem
        key={thread.id}
        el={thread}
        from={from}
        to={to}
        placed={readsCards(thread) ? placed : NO_CARDS}
        ctx={ctx}
        selected={thread.id === selectedId}
        part={part}
      />,
    );
  }
  return (
    <Group key={GROUP_NAMES[part]} name={GROUP_NAMES[part]} listening={ctx.tool === 'select'}>
      {items}
    </Group>
  );
}
