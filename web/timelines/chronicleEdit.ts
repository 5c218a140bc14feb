// The overlay editor of a chronicle row's description: where it opens over
// the drawn description cell, and which edit is open. The board's text-editor
// host shows it, writes the description into the case event and closes it.
import Konva from 'konva';
import { useStore } from 'zustand';
import { createStore } from 'zustand/vanilla';
import { fontFamily } from '../ui/themes';
import { workspaceStore } from '../model/workspaceStore';
import { getOwn } from '../model/recordHelpers';

export interface ChronicleEdit {
  eventId: string;
  /** The description text when the editor opened. */
  initial: string;
  /** Viewport pixels of the description cell's top left corner. */
  left: number;
  top: number;
  /** The cell's unscaled size. */
  width: number;
  height: number;
  /** The cell's absolute rotation in degrees. */
  rotation: number;
  /** The cell's absolute horizontal scale. */
  scale: number;
  fontSize: number;
  fontFamily: string;
}

export const chronicleEditStore = createStore<{ edit: ChronicleEdit | null }>()(() => ({ edit: null }));

export function useChronicleEdit(): ChronicleEdit | null {
  return useStore(chronicleEditStore, (s) => s.edit);
}

export function closeChronicleEdit(): void {
  chronicleEditStore.setState({ edit: null });
}

/** The scene-graph id the card renderer gives a row's description group. */
export function chronicleDescNodeId(elementId: string, rowKey: string): string {
  return `chronicle-desc:${elementId}:${rowKey}`;
}

const DEFAULT_CHRONICLE_FONT = 'Courier Prime';

/** The font of that chronicle card on the active board: its text font, else Courier Prime. */
export function chronicleElementFont(elementId: string): string {
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  const element = board?.elements.find((el) => el.id === elementId);
  const font = element && element.kind !== 'connection' ? element.textFont : undefined;
  return font ? fontFamily(font) : DEFAULT_CHRONICLE_FONT;
}

/** What is read of a canvas stage and of the found node. */
interface StageLike {
  container(): HTMLElement;
  findOne(match: (node: { id(): string }) => boolean): NodeLike | undefined;
}

interface NodeLike {
  getAbsolutePosition(): { x: number; y: number };
  width(): number;
  height(): number;
  getAbsoluteRotation(): number;
  getAbsoluteScale(): { x: number; y: number };
}

/**
 * Opens the description editor over the drawn cell of that row, on the first
 * canvas stage of the page that draws it; false, changing nothing, when none does.
 */
export function openChronicleDescEditor(
  elementId: string,
  rowKey: string,
  eventId: string,
  initial: string,
  fontSize: number,
): boolean {
  const id = chronicleDescNodeId(elementId, rowKey);
  for (const stage of Konva.stages as unknown as StageLike[]) {
    const node = stage.findOne((candidate) => candidate.id() === id);
    if (!node) continue;
    const box = stage.container().getBoundingClientRect();
    const at = node.getAbsolutePosition();
    chronicleEditStore.setState({
      edit: {
        eventId,
        initial,
        left: box.left + at.x,
        top: box.top + at.y,
        width: node.width(),
        height: node.height(),
        rotation: node.getAbsoluteRotation(),
        scale: node.getAbsoluteScale().x,
        fontSize,
        fontFamily: chronicleElementFont(elementId),
      },
    });
    return true;
  }
  return false;
}
