// The cork tile of the `crime` board and timeline backgrounds.

const CORK_BASE = [0xa8, 0x79, 0x4a] as const;
const CORK_DOTS = 400;
const DARK_DOT = 'rgba(70,40,15,0.35)';
const LIGHT_DOT = 'rgba(230,190,140,0.3)';

/** Draws a square cork tile of `size` pixels, meant to be repeated. */
export function makeCorkTexture(size = 256, random: () => number = Math.random): HTMLCanvasElement {
  const canvas = document.createElement('canvas');
  canvas.width = size;
  canvas.height = size;
  const ctx = canvas.getContext('2d');
  if (!ctx) return canvas;
  ctx.fillStyle = '#a8794a';
  ctx.fillRect(0, 0, size, size);
  const image = ctx.getImageData(0, 0, size, size);
  const data = image.data;
  for (let i = 0; i < data.length; i += 4) {
    const offset = Math.floor(random() * 40) - 20;
    data[i] = CORK_BASE[0] + offset;
    data[i + 1] = CORK_BASE[1] + offset;
    data[i + 2] = CORK_BASE[2] + offset;
    data[i + 3] = 255;
  }
  ctx.putImageData(image, 0, 0);
  for (let i = 0; i < CORK_DOTS; i += 1) {
    const x = random() * size;
    const y = random() * size;
    const radius = 0.5 + 2 * random();
    ctx.fillStyle = random() < 0.5 ? DARK_DOT : LIGHT_DOT;
    ctx.beginPath();
    ctx.arc(x, y, radius, 0, Math.PI * 2);
    ctx.fill();
  }
  return canvas;
}
