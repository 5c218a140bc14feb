// The right-hand panel of the map editor: the place panel for one selected
// place, the shape's properties for one selected shape, else nothing.
import { useCallback, useState } from 'react';
import { activeDocumentStore } from '../model/activeDocumentStore';
import { MAX_TEXT_LENGTH } from '../model/limits';
import type { MapDocument, MapShape } from '../model/registryRecords';
import { useLivePatch, type LivePatch, type PatchChanges } from '../ui/livePatch';
import { SidePanel } from '../ui/SidePanel';
import { ColorSwatches } from '../maps/ColorSwatches';
import { useMapEditor } from '../maps/mapEditorStore';
import { useMaps } from '../maps/mapsStore';
import { patchShape } from '../maps/shapeOps';
import { LinksSection } from '../registry/fields/LinksSection';
import { PanelSection } from '../registry/fields/PanelSection';
import { MapShapeNote } from '../registry/forms/MapShapeNote';
import { PlacePropertiesPanel } from '../registry/forms/PlacePropertiesPanel';
import { computeTextMentions } from '../registry/mentions/computeMentions';
import { StrokeWidths } from './StrokeWidths';

const PLACE_ITEM = 'place:';
const TEXT_SIZE_MIN = 4;
const TEXT_SIZE_MAX = 256;

/** The size a typed text size stands for, or null when it is not one. */
export function typedTextSize(typed: string): number | null {
  if (typed.trim() === '') return null;
  const value = Number(typed);
  if (!Number.isFinite(value) || value < TEXT_SIZE_MIN || value > TEXT_SIZE_MAX) return null;
  return Math.round(value);
}

/** The text a shape's mentions are read from besides its note. */
function ownText(shape: MapShape): string {
  if (shape.kind === 'marker') return shape.label;
  if (shape.kind === 'text') return shape.text;
  return '';
}

export function MapShapeProperties({ map }: { map: MapDocument }) {
  const selection = useMapEditor((s) => s.selection);
  const single = selection.length === 1 ? selection[0] : null;
  if (single === null) return null;
  if (single.startsWith(PLACE_ITEM)) {
    const placeId = single.slice(PLACE_ITEM.length);
    return <PlacePropertiesPanel key={placeId} map={map} placeId={placeId} />;
  }
  const shape = map.shapes.find((s) => s.id === single);
  return shape ? <ShapePanel key={shape.id} map={map} shape={shape} /> : null;
}

function ShapePanel({ map, shape }: { map: MapDocument; shape: MapShape }) {
  const mapId = map.id;
  const apply = useCallback(
    (changes: PatchChanges, record: boolean) =>
      useMaps.getState().changeMap(mapId, (m) => patchShape(m, shape.id, changes as Partial<MapShape>), { record }),
    [mapId, shape.id],
  );
  const live = useLivePatch(apply);
  return (
    <SidePanel title="Właściwości kształtu" className="map-shape-props">
      <PanelSection title="Wygląd">
        <ShapeLook shape={shape} live={live} />
      </PanelSection>
      <PanelSection title="Notatka">
        <MapShapeNote
          text={ownText(shape)}
          item={shape}
          onChange={(note, mentions) => live.patch({ note, ...mentions }, true)}
          onBlur={() => live.endLive()}
        />
      </PanelSection>
      <PanelSection title="Powiązania">
        <LinksSection self={{ type: 'mapShape', docId: mapId, itemId: shape.id }} />
      </PanelSection>
      <div className="props-actions">
        <button type="button" className="danger" onClick={() => void activeDocumentStore.getState().deleteSelection()}>
          Usuń
        </button>
      </div>
    </SidePanel>
  );
}

function ShapeLook({ shape, live }: { shape: MapShape; live: LivePatch }) {
  const [sizeDraft, setSizeDraft] = useState<string | null>(null);
  const end = () => live.endLive();
  return (
    <>
      <ColorSwatches value={shape.color} onChange={(color) => live.patch({ color })} />
      {(shape.kind === 'freehand' || shape.kind === 'line') && (
        <StrokeWidths value={shape.width} onChange={(width) => live.patch({ width })} />
      )}
      {shape.kind === 'line' && (
        <label className="map-arrow-option">
          <input type="checkbox" checked={shape.arrow} onChange={(event) => live.patch({ arrow: event.target.checked })} />
          Strzałka
        </label>
      )}
      {shape.kind === 'area' && (
        <label>
          Przezroczystość
          <input
            type="range"
            min={0.1}
            max={0.8}
            step={0.05}
            value={shape.opacity}
            onChange={(event) => live.patch({ opacity: Number(event.target.value) }, true)}
            onPointerUp={end}
            onBlur={end}
          />
        </label>
      )}
      {shape.kind === 'text' && (
        <>
          <label>
            Tekst
            <textarea
              rows={2}
              maxLength={MAX_TEXT_LENGTH}
              value={shape.text}
              onChange={(event) => {
                const text = event.target.value;
                live.patch({ text, ...computeTextMentions(text, shape.note ?? '', shape) }, true);
              }}
              onBlur={end}
            />
          </label>
          <label>
            Rozmiar tekstu
            <input
              type="number"
              min={TEXT_SIZE_MIN}
              max={TEXT_SIZE_MAX}
              value={sizeDraft ?? String(shape.size)}
              onChange={(event) => {
                setSizeDraft(event.target.value);
                const size = typedTextSize(event.target.value);
                if (size !== null) live.patch({ size }, true);
              }}
              onBlur={() => {
                setSizeDraft(null);
                end();
              }}
            />
          </label>
        </>
      )}
    </>
  );
}
