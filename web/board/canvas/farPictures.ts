// The cached pictures of cards for the far-out view: a small bitmap of each
// card's real drawing (its note, chips, mounts and shadow included), made at
// the pixel ratio of the far-out threshold and kept per card record, so that
// any change of the card (a new record) needs a new one. A picture made in
// another theme is not used; one made before something the card shows from
// elsewhere changed (a person, a font: `staleFarPictures`), or with other
// thread pins on it, is still drawn until it is made again. Smaller copies,
// each half the one before, serve views further out, so that shrinking
// never skips pixels.
//
// The pictures of one batch share a sheet per level: a fresh canvas costs
// more than drawing a card on it. A sheet is written once, when it is made,
// and only read afterwards (a canvas written to after it has been read is
// copied whole).
import type Konva from 'konva';
import { SceneCanvas } from 'konva/lib/Canvas';
import type { BoardRect } from '../../model/boardGeometry';
import type { CardElement } from '../../model/boardRecords';
import { shelfPack } from './shelfPack';

/** A sheet's width in pixels. */
const SHEET_WIDTH = 1024;

export interface PictureSlot {
  canvas: HTMLCanvasElement;
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface FarPicture {
  themeId: string;
  /** What else the card drew that its record does not hold (the pins of threads ending on it). */
  extra: string;
  generation: number;
  /** The board rectangle the picture covers. */
  rect: BoardRect;
  /** Bitmap pixels per board unit of the first level; each next level has half. */
  ratio: number;
  levels: PictureSlot[];
}

export interface PictureSubject {
  card: CardElement;
  extra: string;
  /** The card's full drawing, placed in board units below the `top` given with it. */
  node: Konva.Node;
}

const pictures = new WeakMap<CardElement, FarPicture>();
let generation = 0;

/** Something cards show from outside their records changed: every picture is to be made again. */
export function staleFarPictures(): void {
  generation += 1;
}

/** The card's picture in that theme, fresh or stale, or null. */
export function farPicture(card: CardElement, themeId: string): FarPicture | null {
  const picture = pictures.get(card);
  return picture !== undefined && picture.themeId === themeId ? picture : null;
}

/** 0: a fresh picture, 1: a stale one, 2: none. */
export function pictureNeed(card: CardElement, themeId: string, extra: string): 0 | 1 | 2 {
  const picture = farPicture(card, themeId);
  if (picture === null) return 2;
  return picture.generation === generation && picture.extra === extra ? 0 : 1;
}

/** The smallest level of the picture with at least `wanted` pixels per board unit (the first when none has). */
export function pictureLevel(picture: FarPicture, wanted: number): PictureSlot {
  let level = 0;
  while (level + 1 < picture.levels.length && picture.ratio / 2 ** (level + 1) >= wanted) level += 1;
  return picture.levels[level];
}

/** A canvas of that many pixels whose scene-graph drawing is in units of `ratio` pixels. */
function sheet(width: number, height: number, ratio: number): SceneCanvas {
  // Half a pixel more: the canvas has its size in units times the ratio, cut to whole pixels.
  return new SceneCanvas({ width: (width + 0.5) / ratio, height: (height + 0.5) / ratio, pixelRatio: ratio });
}

/**
 * Draws each subject into a new picture of its card at `ratio` pixels per
 * unit, with the smaller copies down to the one that serves `smallest`.
 */
export function takeFarPictures(
  subjects: readonly PictureSubject[],
  themeId: string,
  top: Konva.Container,
  ratio: number,
  smallest: number,
): void {
  const boxes = subjects.map((subject) => subject.node.getClientRect({ relativeTo: top }));
  const drawable = subjects
    .map((subject, index) => ({ subject, box: boxes[index] }))
    .filter(({ box }) => box.width > 0 && box.height > 0 && Number.isFinite(box.x + box.y + box.width + box.height));
  if (drawable.length === 0) return;
  const sizes = drawable.map(({ box }) => ({ width: Math.ceil(box.width * ratio), height: Math.ceil(box.height * ratio) }));
  const first = shelfPack(sizes, SHEET_WIDTH);
  const canvas = sheet(first.width, first.height, ratio);
  const native = canvas.getContext()._context;
  const made: FarPicture[] = drawable.map(({ subject, box }, index) => {
    const { x, y } = first.spots[index];
    const { width, height } = sizes[index];
    native.save();
    native.setTransform(1, 0, 0, 1, 0, 0);
    native.beginPath();
    native.rect(x, y, width, height);
    native.clip();
    native.setTransform(ratio, 0, 0, ratio, x - box.x * ratio, y - box.y * ratio);
    // Drawn relative to `top`: the hidden layer the card sits in neither hides nor moves it.
    subject.node.drawScene(canvas, top);
    native.restore();
    // The slot has whole pixels: the picture covers that much of the board.
    const rect = { x: box.x, y: box.y, width: width / ratio, height: height / ratio };
    return { themeId, extra: subject.extra, generation, rect, ratio, levels: [{ canvas: canvas._canvas, x, y, width, height }] };
  });
  for (let level = 1; ratio / 2 ** level >= smallest; level += 1) {
    const halves = made.map((picture) => {
      const source = picture.levels[level - 1];
      return { width: source.width / 2, height: source.height / 2 };
    });
    const packed = shelfPack(
      halves.map((half) => ({ width: Math.ceil(half.width), height: Math.ceil(half.height) })),
      SHEET_WIDTH,
    );
    const next = document.createElement('canvas');
    next.width = packed.width;
    next.height = packed.height;
    const context = next.getContext('2d');
    if (context === null) break;
    context.imageSmoothingQuality = 'high';
    made.forEach((picture, index) => {
      const source = picture.levels[level - 1];
      const slot = { canvas: next, ...packed.spots[index], ...halves[index] };
      context.drawImage(source.canvas, source.x, source.y, source.width, source.height, slot.x, slot.y, slot.width, slot.height);
      picture.levels.push(slot);
    });
  }
  drawable.forEach(({ subject }, index) => pictures.set(subject.card, made[index]));
}
