// A live window onto a timeline of the board's case. It draws again only
// when its element, theme or case, or its timeline record change.
import { memo, useSyncExternalStore } from 'react';
import type { TimelineWindowElement } from '../model/boardRecords';
import { caseTimeline } from '../model/boardTree';
import { currentTimelines, followDocStores } from '../model/docStores';
import { TimelineView } from '../timelines/TimelineView';
import type { Theme } from '../ui/themes';
import { windowContentRect } from '../ui/windowFrames';
import { MISSING_TIMELINE_TEXT, MissingWindowContent, WindowFrame } from './WindowFrame';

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
  const content = windowContentRect(el, theme.id);
  return (
    <WindowFrame
      id={el.id}
      width={el.width}
      height={el.height}
      theme={theme}
      caption={timeline?.name ?? MISSING_TIMELINE_TEXT}
      tag="OŚ CZASU"
      areaName="timeline-window-area"
    >
      {timeline ? (
        <TimelineView timeline={timeline} view={el.range} width={content.width} height={content.height} />
      ) : (
        <MissingWindowContent width={content.width} height={content.height} text={MISSING_TIMELINE_TEXT} />
      )}
    </WindowFrame>
  );
});
