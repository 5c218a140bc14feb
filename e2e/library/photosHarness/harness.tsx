// The photos drawer over the page's own database, filled by the test with
// made-up JPEG photos. Every read of a single image record (the way a
// picture's blob is fetched) is counted through a Dexie middleware, so the
// test sees which photos reached the database. The test reaches the seeding,
// the reads and the rendering through `window.__photosHarness`.
import { composePage } from '../../../web/compose';
import { createRoot } from 'react-dom/client';
import { LibraryTab } from '../../../web/library/LibraryTab';
import { db } from '../../../web/model/localDatabase';
import type { ImageRecord } from '../../../web/model/registryRecords';
import { DrawerFrame } from '../../../web/ui/DrawerFrame';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';
import { countImageReads } from './countImageReads';

// The page as the application composes it.
composePage();

// Installed before the database first opens.
const reads = countImageReads();

/** A photo of the given size: a coloured ground with its number. */
async function madePhoto(index: number, width: number, height: number): Promise<Blob> {
  const canvas = new OffscreenCanvas(width, height);
  const context = canvas.getContext('2d');
  if (!context) throw new Error('no 2D context');
  context.fillStyle = `hsl(${(index * 47) % 360} 60% 45%)`;
  context.fillRect(0, 0, width, height);
  context.fillStyle = '#fff';
  context.font = `bold ${Math.round(height / 3)}px sans-serif`;
  context.fillText(String(index), width / 10, (height * 2) / 3);
  return canvas.convertToBlob({ type: 'image/jpeg', quality: 0.8 });
}

/**
 * Stores `count` photos of `width` × `height`, photo 0 the newest; the photos
 * at `broken` hold bytes that are no picture. Resolves to their ids in the
 * drawer's order.
 */
async function seed({ count, width, height, broken = [] }: { count: number; width: number; height: number; broken?: number[] }) {
  const records: ImageRecord[] = [];
  for (let index = 0; index < count; index += 1) {
    const blob = broken.includes(index) ? new Blob(['no picture'], { type: 'image/jpeg' }) : await madePhoto(index, width, height);
    records.push({
      id: `photo-${index}`,
      caseId: null,
      blob,
      mime: 'image/jpeg',
      width,
      height,
      name: `zdjecie-${index}.jpg`,
      createdAt: 1_000_000 + count - index,
    });
  }
  await db.images.bulkPut(records);
  return records.map((record) => record.id);
}

function show() {
  const element = document.getElementById('root');
  if (!element) return;
  createRoot(element).render(
    <div style={{ display: 'flex', height: '100vh' }}>
      <DrawerFrame id="images" docked>
        <LibraryTab tab="images" />
      </DrawerFrame>
    </div>,
  );
}

(window as unknown as { __photosHarness: unknown }).__photosHarness = { seed, show, reads };
applyStoredTheme();
document.body.dataset.ready = 'yes';
