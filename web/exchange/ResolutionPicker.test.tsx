// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { DEFAULT_EXPORT_RESOLUTION, type ExportResolution } from './exportSettings';
import { ResolutionPicker } from './ResolutionPicker';

afterEach(cleanup);

const regions = [
  { width: 1000, height: 500 },
  { width: 5000, height: 1000 },
];

const option = (name: string) => screen.getByRole('radio', { name: new RegExp(`^${name.replace(/[()]/g, '\\$&')}`) });
const labelOf = (name: string) => option(name).closest('label') as HTMLLabelElement;
const more = () => document.querySelector('details.quality-more') as HTMLDetailsElement;

describe('ResolutionPicker', () => {
  it('checks "Najwyższa…" for the default and titles each choice with its scale over the regions', () => {
    render(<ResolutionPicker value={DEFAULT_EXPORT_RESOLUTION} onChange={() => {}} regions={regions} />);
    const group = screen.getByRole('radiogroup', { name: 'Jakość' });
    expect(group.className).toBe('quality-picker');
    expect(screen.getAllByRole('radio').filter((radio) => (radio as HTMLInputElement).checked)).toEqual([
      option('Najwyższa (do druku i powiększania)'),
    ]);
    expect(more().open).toBe(false);
    expect(more().querySelector('summary')?.textContent).toBe('Więcej opcji');
    expect(
      [...document.querySelectorAll('label.quality-option')].map((label) => [
        label.querySelector('.quality-label')?.textContent,
        label.getAttribute('title'),
        label.querySelector('.quality-size')?.textContent,
      ]),
    ).toEqual([
      // 16384 / 5000, the largest region setting the size shown.
      ['Najwyższa (do druku i powiększania)', 'Skala ×3,28', '16384 × 3277 px · ok. 68 MB'],
      ['Wysoka', 'Skala ×4', '20000 × 4000 px · ok. 101 MB'],
      ['Średnia (lżejszy plik)', 'Skala ×2', '10000 × 2000 px · ok. 25 MB'],
      ['Niska (podgląd)', 'Skala ×1', '5000 × 1000 px · ok. 6,3 MB'],
      ['Szerokość 3840 px', 'Skala ×0,77', '3840 × 768 px · ok. 3,7 MB'],
      ['Szerokość 7680 px', 'Skala ×1,54', '7680 × 1536 px · ok. 15 MB'],
    ]);
  });

  it('opens "Więcej opcji" for a width value and checks that width', () => {
    render(<ResolutionPicker value={{ kind: 'width', width: 7680 }} onChange={() => {}} regions={regions} />);
    expect(more().open).toBe(true);
    expect((option('Szerokość 7680 px') as HTMLInputElement).checked).toBe(true);
    expect((option('Wysoka') as HTMLInputElement).checked).toBe(false);
  });

  it('titles "Wysoka" "Skala ×4" and hands the chosen option to onChange', () => {
    const onChange = vi.fn<(resolution: ExportResolution) => void>();
    render(<ResolutionPicker value={DEFAULT_EXPORT_RESOLUTION} onChange={onChange} regions={regions} />);
    expect(labelOf('Wysoka').title).toBe('Skala ×4');
    fireEvent.click(option('Wysoka'));
    fireEvent.click(option('Szerokość 3840 px'));
    expect(onChange.mock.calls).toEqual([[{ kind: 'quality', q: 'high' }], [{ kind: 'width', width: 3840 }]]);
  });

  it('shows no sizes without regions, scaling as if over 1000 × 1000', () => {
    render(<ResolutionPicker value={DEFAULT_EXPORT_RESOLUTION} onChange={() => {}} regions={[]} />);
    expect(document.querySelector('.quality-size')).toBeNull();
    expect(labelOf('Najwyższa (do druku i powiększania)').title).toBe('Skala ×8');
    expect(labelOf('Szerokość 3840 px').title).toBe('Skala ×3,84');
  });

  it('takes the earlier of two regions of the same area for the sizes', () => {
    render(
      <ResolutionPicker
        value={DEFAULT_EXPORT_RESOLUTION}
        onChange={() => {}}
        regions={[{ width: 100, height: 400 }, { width: 400, height: 100 }]}
      />,
    );
    expect(labelOf('Niska (podgląd)').querySelector('.quality-size')?.textContent).toBe('100 × 400 px · ok. <1 MB');
  });

  it('disables every choice with the picker, and keeps the choices apart from a second picker', () => {
    render(
      <>
        <ResolutionPicker value={DEFAULT_EXPORT_RESOLUTION} onChange={() => {}} regions={regions} disabled />
        <ResolutionPicker value={{ kind: 'quality', q: 'low' }} onChange={() => {}} regions={regions} />
      </>,
    );
    const [first, second] = screen.getAllByRole('radiogroup');
    const radios = (group: HTMLElement) => [...group.querySelectorAll('input')];
    expect(radios(first).every((radio) => radio.disabled)).toBe(true);
    expect(radios(second).some((radio) => radio.disabled)).toBe(false);
    expect(new Set(radios(first).map((radio) => radio.name)).size).toBe(1);
    expect(radios(first)[0].name).not.toBe(radios(second)[0].name);
    expect(radios(first)[0].checked).toBe(true);
    expect(radios(second)[3].checked).toBe(true);
  });
});
