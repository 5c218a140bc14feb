// What a double click on an element does: notes and headings open their
// inline editor, record cards and windows open what they show, a folder card
// opens its sub-board. Records are looked up only within the board's case.
import { caseBoard, caseMap, caseTimeline } from '../model/boardTree';
import { openMapDocument, openTimelineDocument } from '../model/activeDocumentStore';
import type { CardElement } from '../model/boardRecords';
import { getOwn } from '../model/recordHelpers';
import { workspaceStore } from '../model/workspaceStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { currentMaps, currentTimelines } from '../model/docStores';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { openEventEditor, openPersonDialog, openPlaceDialog } from '../registry/recordDialogStores';
import { openRecordingPlayer } from '../library/recordingPlayerStore';

/** `caseId`: the case of the board the element lies on. */
export function openElement(el: CardElement, caseId: string, presenting: boolean): void {
  if (presenting) return;
  switch (el.kind) {
    case 'photo':
    case 'chronicleCard':
      return;
    case 'person':
      if (getOwn(personsStore.getState().persons, el.personId)) openPersonDialog(el.personId);
      return;
    case 'placeCard':
      if (getOwn(placesStore.getState().places, el.placeId)) openPlaceDialog(el.placeId);
      return;
    case 'eventCard': {
      const event = getOwn(caseEventsStore.getState().events, el.eventId);
      if (event !== undefined && event.caseId === caseId) openEventEditor(el.eventId);
      return;
    }
    case 'recording':
      openRecordingPlayer(el.id);
      return;
    case 'mapWindow':
      if (caseMap(currentMaps(), el.mapId, caseId)) openMapDocument(el.mapId);
      return;
    case 'timelineWindow':
      if (caseTimeline(currentTimelines(), el.timelineId, caseId)) openTimelineDocument(el.timelineId);
      return;
    case 'boardLink':
      if (caseBoard(workspaceStore.getState().boards, el.boardId, caseId)) workspaceStore.getState().openBoard(el.boardId);
      return;
    default: {
      // Notes and headings open their inline editor; a phone card has none.
      const workspace = workspaceStore.getState();
      workspace.setSelection([el.id]);
      workspace.setEditingId(el.id);
    }
  }
}
