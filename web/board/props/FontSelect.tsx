// A choice among the board fonts by their labels.
import type { ChangeEvent, ReactNode } from 'react';
import type { FontId } from '../../model/boardRecords';
import { FONT_IDS, FONTS } from '../../ui/themes';

export interface FontSelectProps {
  /** The chosen font id, or '' for the first option. */
  value: string;
  onChange: (font: FontId | undefined) => void;
  /** An option with an empty value before the fonts ("Domyślna", "— zmień dla wszystkich —"). */
  emptyOption?: string;
  label?: ReactNode;
}

export function FontSelect({ value, onChange, emptyOption, label = 'Czcionka' }: FontSelectProps) {
  const choose = (event: ChangeEvent<HTMLSelectElement>) => {
    const font = event.target.value;
    onChange(font === '' ? undefined : (font as FontId));
  };
  return (
    <label>
      {label}
      <select value={value} onChange={choose}>
        {emptyOption !== undefined && <option value="">{emptyOption}</option>}
        {FONT_IDS.map((id) => (
          <option key={id} value={id}>
            {FONTS[id].label}
          </option>
        ))}
      </select>
    </label>
  );
}
