// Makes the far-out pictures of the cards in a far-out view: a few cards at
// a time are mounted in full on a hidden layer, drawn once into their
// pictures and let go, the cards nearest the view's centre first and the
// missing pictures before the stale ones. The batch grows or shrinks so
// that mounting and drawing it take about `BATCH_BUDGET_MS`, well inside
// one task that the page still answers in; nothing is made while
// a pan or zoom runs, while pictures of stored images are loading or
// before the board fonts are there. The layer's `waiting` attribute says
// how many cards of the view still wait for a picture.
import Konva from 'konva';
import { useEffect, useLayoutEffect, useRef, useState } from 'react';
import { Group, Layer } from 'react-konva';
import type { ElementRenderContext } from '../../cards/elementContext';
import { renderElement } from '../../cards/ElementView';
import { imagesIdle, whenImagesLoaded } from '../../maps/imageLoads';
import type { CardElement, Point } from '../../model/boardRecords';
import { MIN_BOARD_ZOOM } from '../../model/limits';
import { anchorPinsByElement, anchorPinStore } from '../../threads/anchorPinStore';
import { ElementMount } from '../../threads/ElementMount';
import { loadFonts } from '../../ui/fonts';
import { CardErrorBoundary } from './CardErrorBoundary';
import { FAR_SCALE } from './farScale';
import { pictureNeed, takeFarPictures } from './farPictures';
import { watchFarPictureSources } from './farPictureSources';

export const FAR_STUDIO_NAME = 'far-studio-layer';
/** Mounting a batch and drawing it into pictures take about this long. */
const BATCH_BUDGET_MS = 25;
const FIRST_BATCH = 8;
const MIN_BATCH = 4;
const MAX_BATCH = 200;
const SHOW_EVERY_MS = 400;

interface FarStudioProps {
  /** The cards of the view drawn from pictures. */
  cards: readonly CardElement[];
  centre: Point;
  ctx: ElementRenderContext;
  /** Cards mounted in full now, never copied here. */
  full: ReadonlySet<string>;
  isHeld: () => boolean;
  /** New pictures are ready to be drawn. */
  onPictures: () => void;
}

interface Batches {
  /** The cards to picture. */
  now: readonly CardElement[];
  /** The batch before, kept mounted one more round so that the images its cards hold are not let go and loaded again. */
  before: readonly CardElement[];
}

const IDLE: Batches = { now: [], before: [] };

function pinsKey(pins: ReadonlyMap<string, readonly Point[]>, id: string): string {
  const points = pins.get(id);
  return points === undefined ? '' : points.map((point) => `${point.x},${point.y}`).join(';');
}

/** A running average of a cost per card, the latest batch weighing 0.3. */
function averaged(before: number, latest: number): number {
  return before === 0 ? latest : 0.7 * before + 0.3 * latest;
}

/** The cards of the view that wait for a picture, those to make first first. */
function waitingCards(cards: readonly CardElement[], themeId: string, centre: Point): CardElement[] {
  const pins = anchorPinsByElement(anchorPinStore.getState());
  const waiting: Array<{ card: CardElement; need: number; distance: number }> = [];
  for (const card of cards) {
    const need = pictureNeed(card, themeId, pinsKey(pins, card.id));
    if (need === 0) continue;
    const distance = Math.hypot(card.x + card.width / 2 - centre.x, card.y + card.height / 2 - centre.y);
    waiting.push({ card, need, distance });
  }
  waiting.sort((a, b) => b.need - a.need || a.distance - b.distance);
  return waiting.map((entry) => entry.card);
}

export function FarStudio({ cards, centre, ctx, full, isHeld, onPictures }: FarStudioProps) {
  const layer = useRef<Konva.Layer>(null);
  const [batches, setBatches] = useState<Batches>(IDLE);
  const batch = batches.now;
  const taken = useRef<readonly CardElement[] | null>(null);
  const shownAt = useRef(0);
  const [round, setRound] = useState(0);
  const [fontsReady, setFontsReady] = useState(false);
  const batchSize = useRef(FIRST_BATCH);
  /** The drawing of one card, on average over the last batches (ms). */
  const cardCost = useRef(0);
  /** Mounting one card (rendering and committing the batch, the one before let go), likewise. */
  const mountCost = useRef(0);
  const mountStarted = useRef<{ batch: readonly CardElement[]; at: number; done: boolean }>({ batch, at: 0, done: true });
  if (mountStarted.current.batch !== batch) mountStarted.current = { batch, at: performance.now(), done: false };
  const latest = useRef({ cards, centre, themeId: ctx.theme.id, isHeld, onPictures });
  latest.current = { cards, centre, themeId: ctx.theme.id, isHeld, onPictures };

  useEffect(() => {
    let live = true;
    loadFonts()
      .catch(() => undefined)
      .then(() => {
        if (live) setFontsReady(true);
      });
    return () => {
      live = false;
    };
  }, []);
  useEffect(() => watchFarPictureSources(() => setRound((value) => value + 1)), []);

  // A new batch's render began when it was first seen; its commit ends before the layout effects.
  useLayoutEffect(() => {
    const started = mountStarted.current;
    if (started.done || started.batch !== batch || batch.length === 0) return;
    started.done = true;
    mountCost.current = averaged(mountCost.current, (performance.now() - started.at) / batch.length);
  }, [batch]);

  // After each commit: picture the batch now mounted, then choose the next one, a frame later. A
  // passive effect: those of the mounted cards (which start their image loads) have run before it.
  useEffect(() => {
    if (!fontsReady) return undefined;
    let live = true;
    let frame = 0;
    const step = (): void => {
      if (!live) return;
      const { isHeld: held, themeId } = latest.current;
      if (held()) {
        frame = requestAnimationFrame(step);
        return;
      }
      if (!imagesIdle()) {
        void whenImagesLoaded().then(() => {
          if (live) frame = requestAnimationFrame(step);
        });
        return;
      }
      const started = performance.now();
      const node = layer.current;
      if (node !== null && batch.length > 0 && taken.current !== batch) {
        taken.current = batch;
        const ratio = FAR_SCALE * Konva.pixelRatio;
        const smallest = MIN_BOARD_ZOOM * Konva.pixelRatio;
        const pins = anchorPinsByElement(anchorPinStore.getState());
        const copies = new Map(node.getChildren().map((child): [string, Konva.Node] => [(child as Konva.Node).getAttr('cardId') as string, child]));
        const subjects = batch.flatMap((card) => {
          const copy = copies.get(card.id);
          return copy === undefined ? [] : [{ card, extra: pinsKey(pins, card.id), node: copy }];
        });
        takeFarPictures(subjects, themeId, node, ratio, smallest);
        cardCost.current = averaged(cardCost.current, Math.max(0.1, performance.now() - started) / batch.length);
        const perCard = cardCost.current + mountCost.current;
        batchSize.current = Math.max(MIN_BATCH, Math.min(MAX_BATCH, Math.round(BATCH_BUDGET_MS / perCard)));
      }
      const waiting = waitingCards(latest.current.cards, themeId, latest.current.centre);
      node?.setAttr('waiting', waiting.length);
      // Every redraw draws all that is mounted (threads too): the new pictures are shown a few times a second.
      if (taken.current === batch && batch.length > 0 && (waiting.length === 0 || started - shownAt.current >= SHOW_EVERY_MS)) {
        shownAt.current = started;
        latest.current.onPictures();
      }
      const next = waiting.slice(0, batchSize.current);
      if (next.length > 0 || batches !== IDLE) setBatches(next.length === 0 && batch.length === 0 ? IDLE : { now: next, before: batch });
    };
    frame = requestAnimationFrame(step);
    return () => {
      live = false;
      cancelAnimationFrame(frame);
    };
    // A new round follows new cards, a new theme or pictures gone stale.
  }, [batches, batch, fontsReady, round, cards, ctx.theme.id]);

  return (
    <Layer ref={layer} name={FAR_STUDIO_NAME} visible={false} listening={false}>
      {[...batches.before.filter((card) => !batch.some((other) => other.id === card.id)), ...batch]
        .filter((card) => !full.has(card.id))
        .map((card) => (
          <Group key={card.id} cardId={card.id}>
            <CardErrorBoundary el={card} ctx={ctx}>
              {renderElement(card, ctx)}
              <ElementMount el={card} theme={ctx.theme} />
            </CardErrorBoundary>
          </Group>
        ))}
    </Layer>
  );
}
