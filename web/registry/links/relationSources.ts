// The current values relations are computed from, read from the page's
// stores, and the hook that follows them.
import { useSyncExternalStore } from 'react';
import { deleteElements } from '../../model/boardOps';
import type { Board } from '../../model/boardRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { currentBasemaps, subscribeBasemaps } from '../../model/basemaps';
import { getTheme, subscribeTheme } from '../../ui/theme';
import { caseEventsStore } from '../caseEventsStore';
import { placesStore } from '../placesStore';
import { currentMaps, currentTimelines, followDocStores } from '../../model/docStores';
import { linksStore } from './linksStore';
import { caseRelations, type Relation, type RelationSources } from './relations';

export function relationSources(): RelationSources {
  return {
    boards: workspaceStore.getState().boards,
    maps: currentMaps(),
    timelines: currentTimelines(),
    links: linksStore.getState().links,
    places: placesStore.getState().places,
    basemaps: currentBasemaps(),
    theme: getTheme(),
    events: caseEventsStore.getState().events,
  };
}

export function currentCaseRelations(caseId: string): Relation[] {
  return caseRelations(caseId, relationSources());
}

/** Calls the listener on every change of a store that relation sources are read from. */
export function subscribeRelationSources(listener: () => void): () => void {
  const unsubscribers = [
    workspaceStore.subscribe(listener),
    linksStore.subscribe(listener),
    placesStore.subscribe(listener),
    caseEventsStore.subscribe(listener),
    subscribeTheme(listener),
    subscribeBasemaps(listener),
    followDocStores(['maps', 'timelines'], listener),
  ];
  return () => unsubscribers.forEach((unsubscribe) => unsubscribe());
}

/**
 * Re-runs the selector over the current relation sources whenever one of them
 * changes. Let the selector return a text (a serialised list), so that equal
 * results compare equal and do not re-render.
 */
export function useRelationSources<T>(selector: (sources: RelationSources) => T): T {
  return useSyncExternalStore(subscribeRelationSources, () => selector(relationSources()));
}

/** Removes a relation: a link from the links store, a thread from its board as one undo step. */
export function deleteRelation(relation: Relation): void {
  const { via } = relation;
  if (via.kind === 'link') {
    linksStore.getState().removeLink(via.linkId);
    return;
  }
  // A thread already gone leaves the board as it is: no empty undo step.
  const withoutThread = (board: Board): Board => {
    const isThere = board.elements.some((element) => element.id === via.connectionId);
    return isThere ? deleteElements(board, [via.connectionId]) : board;
  };
  workspaceStore.getState().changeBoard(withoutThread, { boardId: via.boardId });
}
