const formats = new Map<number, Intl.NumberFormat>();

/** The number in the Polish format (decimal comma), with at most that many fraction digits. */
export function formatNumber(value: number, maxFractionDigits = 1): string {
  let format = formats.get(maxFractionDigits);
  if (!format) {
    format = new Intl.NumberFormat('pl-PL', { maximumFractionDigits: maxFractionDigits });
    formats.set(maxFractionDigits, format);
  }
  return format.format(value);
}
