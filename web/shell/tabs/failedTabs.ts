// At start, a remembered tab is not opened blindly: one whose document failed
// to draw the last time, or which its reader refused this time, leaves the
// tab strip, and the page opens on the case drawer with a notice naming it
// (a refused document is named by its reader's notice already). A document
// that failed to draw stays in its list, to be opened again by choice.
import type { DocRef } from '../../model/activeDocumentStore';
import { documentNoticesStore, failedToOpenText, reportDocumentNotice, type DocumentNotice } from '../../model/documentNotices';
import { getOwn } from '../../model/recordHelpers';
import { failedDocuments, type FailedDocument } from '../../ui/failedDocuments';
import type { NavigationStores } from './navigation';
import { sameDoc } from './tabOps';

interface Dropped {
  ref: DocRef;
  name: string;
  caseId: string | null;
  /** Failed to draw last time, rather than refused now. */
  failedLastTime: boolean;
}

function caseOf(ref: DocRef, stores: NavigationStores): string | null {
  if (ref.kind === 'map') return getOwn(stores.maps.getState().maps, ref.id)?.caseId ?? null;
  if (ref.kind === 'timeline') return getOwn(stores.timelines.getState().timelines, ref.id)?.caseId ?? null;
  return getOwn(stores.app.getState().boards, ref.id)?.caseId ?? null;
}

/** Takes the failing tabs out; true when any was taken out. */
export function dropFailedTabs(
  stores: NavigationStores,
  failed: readonly FailedDocument[] = failedDocuments(),
  notices: readonly DocumentNotice[] = documentNoticesStore.getState().notices,
): boolean {
  const dropped: Dropped[] = [];
  for (const ref of stores.tabs.getState().tabs) {
    const remembered = failed.find((doc) => doc.kind === ref.kind && doc.id === ref.id);
    const refused = notices.find((n) => n.kind === ref.kind && n.id === ref.id && n.reason === 'unreadable');
    if (refused) dropped.push({ ref, name: refused.name, caseId: refused.caseId, failedLastTime: false });
    else if (remembered) dropped.push({ ref, name: remembered.name, caseId: caseOf(ref, stores), failedLastTime: true });
  }
  if (dropped.length === 0) return false;
  for (const { ref, name, caseId, failedLastTime } of dropped) {
    if (ref.kind === 'board' || !failedLastTime) continue;
    reportDocumentNotice({ kind: ref.kind, id: ref.id, caseId, name, reason: 'failedToOpen', text: failedToOpenText(ref.kind, name, ref.id) });
  }
  stores.tabs.getState().prune((ref) => !dropped.some((d) => sameDoc(d.ref, ref)));
  stores.shell.getState().openDrawer('cases');
  return true;
}
