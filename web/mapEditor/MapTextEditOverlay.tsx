// The inline editor over the map text being edited: laid on the text's box in
// its font and colour (white text shows dark on the editor's light ground).
// Enter stores, Shift+Enter breaks the line; a text cleared to nothing is not
// stored.
import type { CSSProperties } from 'react';
import type { Basemap } from '../model/basemaps';
import type { MapDocument, TextShape } from '../model/registryRecords';
import { InlineTextEditor } from '../board/editors/InlineTextEditor';
import type { MentionLists } from '../registry/mentions/computeMentions';
import { useMapEditor } from '../maps/mapEditorStore';
import { mapWorldToScreen, type Size } from '../maps/mapProjection';
import { mapsStore } from '../maps/mapsStore';
import { MAP_TEXT_FONT, textBoxSize } from '../maps/mapSymbols';
import { NEW_TEXT, patchShape } from '../maps/shapeOps';

/** How white map text shows in the editor. */
export const WHITE_TEXT_INK = '#1c2738';

export function mapTextEditorStyle(shape: TextShape, basemap: Basemap, view: MapDocument['view'], size: Size): CSSProperties {
  const at = mapWorldToScreen(basemap, view, size, shape.point);
  const box = textBoxSize(shape.text, shape.size);
  return {
    left: at.x - 6,
    top: at.y - 4,
    width: Math.max(160, box.width + 40),
    height: box.height + 12,
    fontFamily: MAP_TEXT_FONT,
    fontWeight: 600,
    fontSize: shape.size,
    lineHeight: 1.2,
    padding: '2px 4px',
    color: shape.color.toLowerCase() === '#ffffff' ? WHITE_TEXT_INK : shape.color,
    boxSizing: 'border-box',
  };
}

/** Stores an edited map text with its mentions as one undo step; an empty text keeps the old one. */
export function commitMapText(mapId: string, shapeId: string, text: string, lists: MentionLists): void {
  if (text.trim() === '') return;
  mapsStore.getState().changeMap(mapId, (map) => patchShape(map, shapeId, { text, mentions: lists.mentions, places: lists.places }));
}

export function MapTextEditOverlay({ map, basemap, size }: { map: MapDocument; basemap: Basemap; size: Size }) {
  const editingId = useMapEditor((s) => s.editingId);
  const shape = map.shapes.find((candidate) => candidate.id === editingId);
  if (shape?.kind !== 'text') return null;
  const shapeId = shape.id;
  return (
    <InlineTextEditor
      key={shapeId}
      initial={shape.text}
      note={shape.note ?? ''}
      refs={shape}
      selectAll={shape.text === NEW_TEXT}
      commitsOnEnter={(event) => !event.shiftKey}
      onCommit={(text, lists) => commitMapText(map.id, shapeId, text, lists)}
      onClose={() => {
        const editor = useMapEditor.getState();
        if (editor.editingId === shapeId) editor.setEditingId(null);
      }}
      style={mapTextEditorStyle(shape, basemap, map.view, size)}
    />
  );
}
