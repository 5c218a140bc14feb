// The choice of an export's resolution: the quality presets, and the fixed
// widths under "Więcej opcji"; each shows the size of the largest region.
import { useId, useState } from 'react';
import {
  EXPORT_QUALITIES,
  EXPORT_WIDTHS,
  exportScale,
  exportWidthLabel,
  type ExportResolution,
  type RegionSize,
  sameResolution,
  scaledSize,
} from './exportSettings';
import { exportSizeText } from './exportSize';
import { formatNumber } from './formatNumber';

interface ResolutionPickerProps {
  value: ExportResolution;
  onChange: (resolution: ExportResolution) => void;
  regions: readonly RegionSize[];
  disabled?: boolean;
}

interface OptionProps {
  option: ExportResolution;
  label: string;
  group: string;
  picker: ResolutionPickerProps;
  reference: RegionSize | null;
}

/** The largest region by area; the earlier one on a tie. */
function largestRegion(regions: readonly RegionSize[]): RegionSize | null {
  let largest: RegionSize | null = null;
  for (const region of regions) {
    if (!largest || region.width * region.height > largest.width * largest.height) largest = region;
  }
  return largest;
}

function ResolutionOption({ option, label, group, picker, reference }: OptionProps) {
  const scale = exportScale(option, picker.regions);
  return (
    <label className="quality-option" title={`Skala ×${formatNumber(scale, 2)}`}>
      <input
        type="radio"
        name={group}
        checked={sameResolution(picker.value, option)}
        disabled={picker.disabled}
        onChange={() => picker.onChange(option)}
      />
      <span className="quality-label">{label}</span>
      {reference && <span className="quality-size">{exportSizeText(scaledSize(reference, scale))}</span>}
    </label>
  );
}

export function ResolutionPicker(props: ResolutionPickerProps) {
  const group = useId();
  const reference = largestRegion(props.regions);
  // Starts open when a width is chosen; afterwards the user opens and closes it.
  const [moreOpen, setMoreOpen] = useState(props.value.kind === 'width');
  return (
    <div className="quality-picker" role="radiogroup" aria-label="Jakość">
      {EXPORT_QUALITIES.map((preset) => (
        <ResolutionOption
          key={preset.q}
          option={{ kind: 'quality', q: preset.q }}
          label={preset.label}
          group={group}
          picker={props}
          reference={reference}
        />
      ))}
      <details className="quality-more" open={moreOpen} onToggle={(event) => setMoreOpen(event.currentTarget.open)}>
        <summary>Więcej opcji</summary>
        {EXPORT_WIDTHS.map((width) => (
          <ResolutionOption
            key={width}
            option={{ kind: 'width', width }}
            label={exportWidthLabel(width)}
            group={group}
            picker={props}
            reference={reference}
          />
        ))}
      </details>
    </div>
  );
}
