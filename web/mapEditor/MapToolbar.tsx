// The map editor's tool bar: one button per tool, the current drawing tool's
// options beside it, and room for further buttons after the tools.
import type { ReactNode } from 'react';
import type { MapDocument } from '../model/registryRecords';
import { TOOL_ICONS } from '../ui/icons';
import { ToolButton } from '../ui/ToolButton';
import { ColorSwatches } from '../maps/ColorSwatches';
import { useMapEditor, type MapToolId } from '../maps/mapEditorStore';
import { MAP_TOOL_HINTS, MAP_TOOLS } from './mapTools';
import { StrokeWidths } from './StrokeWidths';

const WITH_OPTIONS: ReadonlySet<MapToolId> = new Set(['brush', 'line', 'area', 'text']);

function ToolOptions({ tool, label }: { tool: MapToolId; label: string }) {
  const color = useMapEditor((s) => s.color);
  const width = useMapEditor((s) => s.width);
  const arrow = useMapEditor((s) => s.arrow);
  const setDefaults = useMapEditor((s) => s.setDefaults);
  return (
    <div className="tool-flyout" role="group" aria-label={`Opcje: ${label}`}>
      <ColorSwatches value={color} onChange={(next) => setDefaults({ color: next })} />
      {(tool === 'brush' || tool === 'line') && <StrokeWidths value={width} onChange={(next) => setDefaults({ width: next })} />}
      {tool === 'line' && (
        <label className="map-arrow-option">
          <input type="checkbox" checked={arrow} onChange={(event) => setDefaults({ arrow: event.target.checked })} />
          Strzałka
        </label>
      )}
    </div>
  );
}

export interface MapToolbarProps {
  map: MapDocument;
  /** Buttons after the tools (the stations' controls). */
  extra?: ReactNode;
}

export function MapToolbar({ extra }: MapToolbarProps) {
  const tool = useMapEditor((s) => s.tool);
  const setTool = useMapEditor((s) => s.setTool);
  return (
    <div className="toolbox toolbox-float toolbox-below-title" role="toolbar" aria-label="Przybornik mapy" aria-orientation="vertical">
      {MAP_TOOLS.map((entry) => (
        <ToolButton
          key={entry.id}
          icon={TOOL_ICONS[entry.icon]}
          label={entry.label}
          shortcut={entry.key}
          hint={MAP_TOOL_HINTS[entry.id]}
          pressed={tool === entry.id}
          onClick={() => setTool(entry.id)}
        >
          {tool === entry.id && WITH_OPTIONS.has(entry.id) && <ToolOptions tool={entry.id} label={entry.label} />}
        </ToolButton>
      ))}
      {extra}
    </div>
  );
}
