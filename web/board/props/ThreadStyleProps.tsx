// A thread's colour, width and layer. Each choice also becomes the style of
// the next new thread (the store of the last chosen style).
import { useStore } from 'zustand';
import { useLivePatch, type PatchChanges } from '../../ui/livePatch';
import { setThreadColor, setThreadWidth, THREAD_COLORS, THREAD_WIDTHS } from '../threadStyleCommands';
import type { ConnectionElement, ThreadLayer } from '../../model/boardRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { useTheme } from '../../ui/useTheme';
import { setThreadLayer, THREAD_LAYER_OPTIONS, threadLayerOf } from '../../threads/threadLayers';

export interface ThreadSwatch {
  name: string;
  value: string;
}

/** The fixed colours, then the theme's and the thread's own when not yet among them (letter case ignored). */
export function threadSwatches(themeColor: string, ownColor: string): ThreadSwatch[] {
  const swatches: ThreadSwatch[] = THREAD_COLORS.map(({ name, value }) => ({ name, value }));
  for (const extra of [themeColor, ownColor]) {
    if (!swatches.some((s) => sameColor(s.value, extra))) swatches.push({ name: extra, value: extra });
  }
  return swatches;
}

export function sameColor(a: string, b: string): boolean {
  return a.toLowerCase() === b.toLowerCase();
}

const HEX_COLOR = /^#[0-9a-f]{6}$/i;
export const DEFAULT_CUSTOM_COLOR = '#c0392b';

/** The colour input's value: the thread's colour when it is a six-digit hex colour. */
export function customColorValue(color: string): string {
  return HEX_COLOR.test(color) ? color.toLowerCase() : DEFAULT_CUSTOM_COLOR;
}

export function ThreadStyleProps({ element }: { element: ConnectionElement }) {
  const { theme } = useTheme();
  const selection = useStore(workspaceStore, (s) => s.selection);
  const id = element.id;
  const live = useLivePatch((changes: PatchChanges, record: boolean) => {
    if (typeof changes.color === 'string') setThreadColor(id, changes.color, record);
    if ('width' in changes) setThreadWidth(id, typeof changes.width === 'number' ? changes.width : null, record);
  });
  const endLive = () => live.endLive();
  const themeWidth = theme.connection.width;
  const width = element.width ?? themeWidth;
  const layer = threadLayerOf(element);

  const chooseLayer = (value: ThreadLayer) => {
    setThreadLayer(selection.includes(id) ? selection : [id], value);
  };

  return (
    <>
      <div className="swatches" role="group" aria-label="Kolor nitki">
        {threadSwatches(theme.connection.color, element.color).map((swatch) => (
          <button
            key={swatch.value.toLowerCase()}
            type="button"
            className="swatch"
            style={{ background: swatch.value }}
            aria-label={`Kolor ${swatch.name}`}
            title={swatch.name}
            aria-pressed={sameColor(swatch.value, element.color)}
            onClick={() => live.patch({ color: swatch.value })}
          />
        ))}
        <label className="swatch-custom">
          Własny…
          <input
            type="color"
            aria-label="Własny kolor nitki"
            value={customColorValue(element.color)}
            onChange={(event) => live.patch({ color: event.target.value }, true)}
            onBlur={endLive}
          />
        </label>
      </div>
      <span className="field-head">Grubość</span>
      <div className="string-widths" role="group" aria-label="Grubość nitki">
        <button
          type="button"
          title={`Domyślna (${themeWidth} px, wg motywu)`}
          aria-pressed={element.width === undefined}
          onClick={() => live.patch({ width: null })}
        >
          Domyślna
        </button>
        {THREAD_WIDTHS.map((choice) => (
          <button
            key={choice.value}
            type="button"
            title={`${choice.name} (${choice.value} px)`}
            aria-pressed={element.width === choice.value}
            onClick={() => live.patch({ width: choice.value })}
          >
            {choice.name}
          </button>
        ))}
      </div>
      <label className="string-width-range">
        Grubość (px): {width}
        <input
          type="range"
          aria-label="Grubość suwak"
          min={1}
          max={8}
          step={0.5}
          value={width}
          onChange={(event) => live.patch({ width: Number(event.target.value) }, true)}
          onPointerUp={endLive}
          onKeyUp={endLive}
          onBlur={endLive}
        />
      </label>
      <span className="field-head">Położenie</span>
      <div className="string-widths" role="group" aria-label="Nitka względem kart">
        {THREAD_LAYER_OPTIONS.map((option) => (
          <button
            key={option.value}
            type="button"
            title={option.title}
            aria-pressed={layer === option.value}
            onClick={() => chooseLayer(option.value)}
          >
            {option.label}
          </button>
        ))}
      </div>
    </>
  );
}
