// A live window onto a timeline of the board's case. It draws again only
// when its element, theme or case, or its timeline record change.
import { memo, useSyncExternalStore } from 'react';
import type { TimelineWindowElement } from '../model/boardRecords';
import { caseTimeline } from '../model/boardTree';
import { currentTimelines, followDocStores } from '../model/docStores';
import { TimelineView } from '../timelines/TimelineView';
import type { Theme } from '../ui/themes';
import { DocumentWindow } from './DocumentWindow';
import { MISSING_TIMELINE_TEXT } from './WindowFrame';

const followTimelines = (listener: () => void) => followDocStores(['timelines'], listener);

interface TimelineWindowViewProps {
  el: TimelineWindowElement;
  theme: Theme;
  caseId: string;
}

export const TimelineWindowView = memo(function TimelineWindowView({ el, theme, caseId }: TimelineWindowViewProps) {
  // The record itself is the snapshot: edits of other timelines do not draw this window again.
  const timelineOfCase = () => caseTimeline(currentTimelines(), el.timelineId, caseId);
  const timeline = useSyncExternalStore(followTimelines, timelineOfCase, timelineOfCase);
  return (
    <DocumentWindow
      el={el}
      theme={theme}
      doc={timeline}
      missingText={MISSING_TIMELINE_TEXT}
      tag="OŚ CZASU"
      areaName="timeline-window-area"
      drawContent={(shown, width, height) => (
        <TimelineView timeline={shown} view={el.range} width={width} height={height} />
      )}
    />
  );
});
