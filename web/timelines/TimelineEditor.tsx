// The open timeline: its name, the toolbar, the canvas with the axis and the
// items, the settings panel and the panel of the selected item.
import type Konva from 'konva';
import { useEffect, useRef, useState } from 'react';
import { Layer, Rect, Stage } from 'react-konva';
import { getOwn } from '../model/recordHelpers';
import type { Timeline } from '../model/registryRecords';
import { useElementSize } from '../ui/useElementSize';
import { loadFonts, refreshCanvasText } from '../ui/fonts';
import { useAccentColor } from '../ui/useAccentColor';
import { useSpaceHeld } from '../ui/useSpaceHeld';
import { TimelineItemProperties } from './TimelineItemProperties';
import { TimelineSettingsPanel } from './TimelineSettingsPanel';
import { TimelineToolbar } from './TimelineToolbar';
import { TimelineView } from './TimelineView';
import { useTimelineEditor } from './timelineEditorStore';
import { useTimelines } from './timelinesStore';
import { useTimelinePointer } from './useTimelinePointer';
import { useTimelineViewHold } from './useTimelineViewHold';

/** Nothing is accepted here: a drag over the timeline neither drops nor reaches the workspace. */
const swallowDrag = (event: React.DragEvent): void => {
  event.preventDefault();
  event.stopPropagation();
  event.dataTransfer.dropEffect = 'none';
};

/** Once the stage has a width, the board fonts are loaded and its texts measured again. */
function useCanvasFonts(stage: React.RefObject<Konva.Stage | null>, hasWidth: boolean): void {
  const asked = useRef(false);
  useEffect(() => {
    if (!hasWidth || asked.current) return undefined;
    asked.current = true;
    let live = true;
    loadFonts()
      .catch(() => undefined)
      .then(() => {
        if (live) refreshCanvasText(stage.current);
      });
    return () => {
      live = false;
    };
  }, [stage, hasWidth]);
}

function EditorBody({ timeline }: { timeline: Timeline }) {
  const selection = useTimelineEditor((state) => state.selection);
  const accent = useAccentColor();
  const [settingsOpen, setSettingsOpen] = useState(false);
  const container = useRef<HTMLDivElement>(null);
  const stage = useRef<Konva.Stage>(null);
  const layer = useRef<Konva.Layer>(null);
  const size = useElementSize(container);
  const space = useSpaceHeld(container);
  const { hold, held } = useTimelineViewHold(container, layer, timeline.id, size);
  const pointer = useTimelinePointer(container, timeline.id, size, space.current, hold);
  useCanvasFonts(stage, size.width > 0);
  const cursor = pointer.panning ? 'grabbing' : space.held ? 'grab' : 'default';
  const marquee = pointer.marquee;
  return (
    <section className="timeline-editor" data-testid="timeline-editor" aria-label="Edytor osi czasu">
      <h2 className="timeline-editor-name">{timeline.name}</h2>
      <TimelineToolbar
        timeline={timeline}
        settingsOpen={settingsOpen}
        toggleSettings={() => setSettingsOpen((open) => !open)}
      />
      <div
        ref={container}
        className="timeline-canvas"
        data-testid="timeline-canvas"
        style={{ cursor }}
        onDragOver={swallowDrag}
        onDrop={swallowDrag}
      >
        {size.width > 0 && (
          <Stage ref={stage} width={size.width} height={size.height} onMouseDown={pointer.onMouseDown} onWheel={pointer.onWheel}>
            <Layer ref={layer}>
              <TimelineView
                timeline={timeline}
                view={timeline.view}
                width={size.width}
                height={size.height}
                interactive
                selection={selection}
                held={held}
              />
            </Layer>
            <Layer listening={false}>
              {marquee && (
                <Rect
                  x={marquee.x}
                  y={marquee.y}
                  width={marquee.width}
                  height={marquee.height}
                  stroke={accent}
                  strokeWidth={1}
                  dash={[6, 4]}
                />
              )}
            </Layer>
          </Stage>
        )}
      </div>
      {settingsOpen && <TimelineSettingsPanel timeline={timeline} close={() => setSettingsOpen(false)} />}
      <TimelineItemProperties timeline={timeline} />
    </section>
  );
}

export function TimelineEditor({ timelineId }: { timelineId: string }) {
  const timeline = useTimelines((state) => getOwn(state.timelines, timelineId));
  if (!timeline) return null;
  return <EditorBody timeline={timeline} />;
}
