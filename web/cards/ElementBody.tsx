// The renderer of each element kind, drawn inside the element's group. It is
// memoised on the element, the theme and whether the element is being
// edited, so selection, focus and tool changes never redraw a card.
import { memo } from 'react';
import { useShallow } from 'zustand/react/shallow';
import { caseBoard } from '../model/boardTree';
import type { BoardLinkElement, CardElement } from '../model/boardRecords';
import { useWorkspace } from '../model/workspaceStore';
import type { Theme } from '../ui/themes';
import { BoardLinkView } from './BoardLinkView';
import { boardLinkTarget } from './boardLinkText';
import { HeadingView } from './HeadingView';
import { NoteView } from './NoteView';
import { PhotoView } from './PhotoView';
import { ChronicleCardView } from './ChronicleCardView';
import { EventCardView } from './EventCardView';
import { PersonCardView } from './PersonCardView';
import { PhoneCardView } from './PhoneCardView';
import { PlaceCardView } from './PlaceCardView';
import { MapWindowView } from './MapWindowView';
import { RecordingCardView } from './RecordingCardView';
import { TimelineWindowView } from './TimelineWindowView';

interface ElementBodyProps {
  el: CardElement;
  theme: Theme;
  boardId: string;
  caseId: string;
  editing: boolean;
}

/** The target of a board link as the card shows it; redraws only when those texts change. */
function useBoardLinkTarget(boardId: string, caseId: string) {
  return useWorkspace(useShallow((s) => boardLinkTarget(caseBoard(s.boards, boardId, caseId))));
}

function BoardLinkBody({ el, theme, caseId }: { el: BoardLinkElement; theme: Theme; caseId: string }) {
  const target = useBoardLinkTarget(el.boardId, caseId);
  return <BoardLinkView el={el} target={target} theme={theme} />;
}

export const ElementBody = memo(function ElementBody({ el, theme, boardId, caseId, editing }: ElementBodyProps) {
  switch (el.kind) {
    case 'note':
      return <NoteView el={el} theme={theme} editing={editing} />;
    case 'heading':
      return <HeadingView el={el} theme={theme} editing={editing} />;
    case 'photo':
      return <PhotoView el={el} theme={theme} />;
    case 'boardLink':
      return <BoardLinkBody el={el} theme={theme} caseId={caseId} />;
    case 'person':
      return <PersonCardView el={el} theme={theme} />;
    case 'placeCard':
      return <PlaceCardView el={el} theme={theme} caseId={caseId} />;
    case 'eventCard':
      return <EventCardView el={el} theme={theme} caseId={caseId} />;
    case 'phone':
      return <PhoneCardView el={el} theme={theme} />;
    case 'chronicleCard':
      return <ChronicleCardView el={el} theme={theme} board={{ id: boardId, caseId }} />;
    case 'recording':
      return <RecordingCardView el={el} theme={theme} caseId={caseId} />;
    case 'mapWindow':
      return <MapWindowView el={el} theme={theme} caseId={caseId} />;
    case 'timelineWindow':
      return <TimelineWindowView el={el} theme={theme} caseId={caseId} />;
  }
});
