// Colour helpers of the map layers.

const HEX_COLOR = /^#([0-9a-f]{2})([0-9a-f]{2})([0-9a-f]{2})$/i;

/** "rgba(r,g,b,alpha)" for a #rrggbb colour; any other colour comes back unchanged. */
export function hexToRgba(color: string, alpha: number): string {
  const match = HEX_COLOR.exec(color);
  if (!match) return color;
  const [r, g, b] = match.slice(1).map((hex) => parseInt(hex, 16));
  return `rgba(${r},${g},${b},${alpha})`;
}

/** Dark ink on a light colour, white on a dark one (or on a colour that is not #rrggbb). */
export function contrastInk(color: string): string {
  const match = HEX_COLOR.exec(color);
  if (!match) return '#ffffff';
  const [r, g, b] = match.slice(1).map((hex) => parseInt(hex, 16));
  return 0.299 * r + 0.587 * g + 0.114 * b > 160 ? '#1c2738' : '#ffffff';
}
