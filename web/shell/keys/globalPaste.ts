// The window's paste handler: on an open board, pasted images become photo
// cards, the marker of copied elements becomes their copies, a single link of
// a known video service a recording card, and any other text a note.
import type { BoardViewport, Point } from '../../model/boardRecords';
import { MAX_TEXT_LENGTH } from '../../model/limits';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { importBoardPhotos } from '../../board/boardMediaImport';
import { currentInsertionPoint } from '../../board/insertionPoint';
import { insertTextElement } from '../../board/insertTextElement';
import { insertVideoLink } from '../../library/recordingCards';
import { isKnownVideoLink } from '../../media/videoLinks';
import { isPngExportActive } from '../../model/docStores';
import { clipboardIsOurs, isClipboardMarker, pasteElements } from '../../board/elementClipboard';
import { isDialogOpen, isEditableTarget } from '../../ui/keyTargets';
import { isPresenting } from '../../board/presentation/presentationStore';

/** What the handler reaches; the page's own by default, stand-ins in tests. */
export interface PasteServices {
  isBlocked(): boolean;
  /** The viewport of the open board, or null when no board is open. */
  boardViewport(): BoardViewport | null;
  insertionPoint(viewport: BoardViewport): Point;
  insertPhotos(files: File[], point: Point, centre: boolean): void;
  clipboardIsOurs(text: string): boolean;
  pasteElements(): boolean;
  insertVideoLink(text: string, point: Point, centred: boolean): boolean;
  insertTextElement(kind: 'note', point: Point, text: string): void;
}

export const pagePasteServices: PasteServices = {
  isBlocked: () => isDialogOpen() || isPngExportActive() || isPresenting(),
  boardViewport: () => {
    const { boards, activeBoardId } = workspaceStore.getState();
    return getOwn(boards, activeBoardId)?.viewport ?? null;
  },
  insertionPoint: currentInsertionPoint,
  insertPhotos: (files, point, centre) => void importBoardPhotos(files, point, centre),
  clipboardIsOurs,
  pasteElements: () => pasteElements(),
  insertVideoLink,
  insertTextElement: (kind, point, text) => void insertTextElement(kind, point, text),
};

/** The text cut to the limit, never between the two halves of a surrogate pair. */
export function cutText(text: string, limit: number = MAX_TEXT_LENGTH): string {
  if (text.length <= limit) return text;
  const cut = text.slice(0, limit);
  const last = cut.charCodeAt(cut.length - 1);
  return last >= 0xd800 && last <= 0xdbff ? cut.slice(0, -1) : cut;
}

function pastedImages(data: DataTransfer | null): File[] {
  if (!data) return [];
  return Array.from(data.files).filter((file) => file.type.startsWith('image/'));
}

export function handleGlobalPaste(event: ClipboardEvent, services: PasteServices = pagePasteServices): void {
  // 1–2. Text fields, dialogs, the export and presentation modes paste as the platform does; so does a page without a board.
  if (isEditableTarget(event.target) || services.isBlocked()) return;
  const viewport = services.boardViewport();
  if (viewport === null) return;
  const point = () => services.insertionPoint(viewport);
  // 3. Images.
  const images = pastedImages(event.clipboardData);
  if (images.length > 0) {
    event.preventDefault();
    services.insertPhotos(images, point(), true);
    return;
  }
  const text = event.clipboardData?.getData('text/plain') ?? '';
  // 5. Copied elements.
  if (services.clipboardIsOurs(text) && services.pasteElements()) {
    event.preventDefault();
    return;
  }
  // 6. A marker whose elements are no longer held never becomes a note.
  if (isClipboardMarker(text)) {
    event.preventDefault();
    return;
  }
  const trimmed = text.trim();
  if (trimmed === '') return;
  // 8. A single known video link, else a note.
  event.preventDefault();
  const at = point();
  if (!/\s/.test(trimmed) && isKnownVideoLink(trimmed) && services.insertVideoLink(trimmed, at, true)) return;
  services.insertTextElement('note', at, cutText(text));
}
