// What an event offers of the timelines: the add-to-timeline menu and the
// chronicle export. The timelines register them here when they come; until
// then the buttons that open them stay disabled.
import { createSlot } from '../../model/slot';

/** Opens the add-to-timeline menu 2 px below the button for the event and its case. */
export type AddToTimelineMenu = (button: HTMLElement, eventId: string, caseId: string) => void;

/** Opens the chronicle export of a case's events. */
export type ChronicleExport = (caseId: string) => void;

const addToTimelineMenu = createSlot<AddToTimelineMenu>('setAddToTimelineMenu');
const chronicleExport = createSlot<ChronicleExport>('setChronicleExport');

export function setAddToTimelineMenu(open: AddToTimelineMenu | null): () => void {
  return addToTimelineMenu.set(open);
}

export function setChronicleExport(open: ChronicleExport | null): () => void {
  return chronicleExport.set(open);
}

export function getAddToTimelineMenu(): AddToTimelineMenu | null {
  return addToTimelineMenu.get() ?? null;
}

export function getChronicleExport(): ChronicleExport | null {
  return chronicleExport.get() ?? null;
}
