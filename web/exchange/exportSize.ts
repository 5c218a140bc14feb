// What the user is told before an export: the image's size in pixels and
// roughly how large its file will be.
import { formatNumber } from './formatNumber';
import type { RegionSize } from './exportSettings';

// A PNG of a board comes out at about a third of its raw RGBA bytes.
const PNG_BYTES_PER_RAW_BYTE = 0.33;
const MEBIBYTE = 1024 * 1024;

export function estimatePngBytes(width: number, height: number): number {
  return Math.round(width * height * 4 * PNG_BYTES_PER_RAW_BYTE);
}

/** "<w> × <h> px · ok. <t> MB". */
export function exportSizeText(size: RegionSize): string {
  const megabytes = estimatePngBytes(size.width, size.height) / MEBIBYTE;
  let amount: string;
  if (megabytes < 1) amount = '<1';
  else amount = formatNumber(megabytes, megabytes < 10 ? 1 : 0);
  return `${size.width} × ${size.height} px · ok. ${amount} MB`;
}
