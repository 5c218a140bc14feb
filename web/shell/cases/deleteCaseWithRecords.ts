// Deleting a case from the drawer: after the prompt the element clipboard is
// cleared (elements of a deleted case can never be pasted); the case's maps,
// timelines, links and case events go next, each awaited before the next,
// then the case with its boards; the addresses of its deleted images and of
// their thumbnails are released and the images leave the library's list.
import type { Case } from '../../model/boardRecords';
import { revokeImageUrls } from '../../media/imageUrls';
import { removeLibraryImages } from '../../media/libraryStore';
import { workspaceStore } from '../../model/workspaceStore';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { linksStore } from '../../registry/links/linksStore';
import type { ConfirmFn } from '../../ui/ConfirmProvider';
import { clearElementClipboard } from '../../board/elementClipboard';
import { mapActions, timelineActions } from './caseDocActions';

export interface CaseDeletionServices {
  clearElementClipboard(): void;
  removeCaseMaps?(caseId: string): Promise<void>;
  removeCaseTimelines?(caseId: string): Promise<void>;
  removeCaseLinks(caseId: string): Promise<void>;
  removeCaseEvents(caseId: string): Promise<void>;
  /** Resolves to the ids of the deleted images. */
  deleteCase(caseId: string): Promise<string[]>;
  releaseImages(imageIds: readonly string[]): void;
}

/** The services of the page's own stores. */
export function pageServices(): CaseDeletionServices {
  return {
    clearElementClipboard,
    removeCaseMaps: mapActions().removeCaseMaps,
    removeCaseTimelines: timelineActions().removeCaseTimelines,
    removeCaseLinks: (caseId) => linksStore.getState().removeCaseLinks(caseId),
    removeCaseEvents: (caseId) => caseEventsStore.getState().removeCaseEvents(caseId),
    // Read at the moment of the call: the desktop start-up wraps the store's action.
    deleteCase: (caseId) => workspaceStore.getState().deleteCase(caseId),
    releaseImages: (imageIds) => {
      revokeImageUrls(imageIds);
      removeLibraryImages(imageIds);
    },
  };
}

export function caseDeletePrompt(name: string): string {
  return `Usunąć „${name}”? Tej operacji nie można cofnąć.`;
}

/** Asks first; on yes deletes the case with everything of it. Resolves to whether it was deleted. */
export async function deleteCaseWithRecords(
  record: Pick<Case, 'id' | 'name'>,
  confirm: ConfirmFn,
  services: CaseDeletionServices = pageServices(),
): Promise<boolean> {
  if (!(await confirm(caseDeletePrompt(record.name)))) return false;
  services.clearElementClipboard();
  await services.removeCaseMaps?.(record.id);
  await services.removeCaseTimelines?.(record.id);
  await services.removeCaseLinks(record.id);
  await services.removeCaseEvents(record.id);
  const imageIds = await services.deleteCase(record.id);
  services.releaseImages(imageIds);
  return true;
}
