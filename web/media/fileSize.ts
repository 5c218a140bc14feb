// File sizes as the recording cards and the recordings drawer show them.

/** round(v × 10) / 10 with exactly one decimal digit and a decimal comma: "12,5", "3,0". */
export function formatDecimalComma(value: number): string {
  return (Math.round(value * 10) / 10).toFixed(1).replace('.', ',');
}

/** "1 KB" at least, then MB and GB with one decimal. */
export function formatFileSize(bytes: number): string {
  const mb = bytes / 1048576;
  if (mb < 1) return `${Math.max(1, Math.round(bytes / 1024))} KB`;
  if (mb < 1024) return `${formatDecimalComma(mb)} MB`;
  return `${formatDecimalComma(mb / 1024)} GB`;
}
