// The photos drawer for the benchmark, over photos the benchmark serves: the
// drawer as it is (small copies, asked for near the visible list), or, as
// the reference, the same list showing every photo's full picture by its
// object address. Reached through `window.__photosBench`.
import { useEffect } from 'react';
import { createRoot } from 'react-dom/client';
import { countImageReads } from '../../../e2e/library/photosHarness/countImageReads';
import { LibraryFrame } from '../../../web/library/LibraryFrame';
import { LibraryTab } from '../../../web/library/LibraryTab';
import { loadLibraryLists } from '../../../web/library/loadLibraryLists';
import { useLibrary } from '../../../web/media/libraryStore';
import { useImageUrl } from '../../../web/media/useImageUrl';
import { db } from '../../../web/model/localDatabase';
import { dbLoadImages } from '../../../web/model/persistence';
import type { ImageRecord } from '../../../web/model/registryRecords';
import { DrawerFrame } from '../../../web/ui/DrawerFrame';
import '../../../web/styles/index.css';

const reads = countImageReads();

/** Fetches the photos and stores them, the first the newest, a few at a time. */
async function seed({ urls, width, height }: { urls: string[]; width: number; height: number }) {
  const BATCH = 20;
  for (let start = 0; start < urls.length; start += BATCH) {
    const records: ImageRecord[] = await Promise.all(
      urls.slice(start, start + BATCH).map(async (url, offset) => {
        const index = start + offset;
        const blob = await (await fetch(url)).blob();
        return {
          id: `photo-${index}`,
          caseId: null,
          blob,
          mime: 'image/jpeg' as const,
          width,
          height,
          name: `zdjecie-${index}.jpg`,
          createdAt: 1_000_000 + urls.length - index,
        };
      }),
    );
    await db.images.bulkPut(records);
  }
}

function FullPicture({ rec }: { rec: ImageRecord }) {
  const url = useImageUrl(rec.id);
  return (
    <li className="lib-thumb">
      {url ? <img src={url} alt={rec.name} loading="lazy" decoding="async" draggable={false} /> : <span className="lib-ph" />}
      <span className="lib-name" title={rec.name}>
        {rec.name}
      </span>
    </li>
  );
}

function FullPictures() {
  const images = useLibrary((s) => s.images);
  useEffect(() => {
    void loadLibraryLists(() => true);
  }, []);
  return (
    <LibraryFrame query="" onQuery={() => undefined}>
      <ul className="lib-grid" aria-label="Zdjęcia">
        {images.map((rec) => (
          <FullPicture key={rec.id} rec={rec} />
        ))}
      </ul>
    </LibraryFrame>
  );
}

function show(kind: 'thumbs' | 'full') {
  const element = document.getElementById('root');
  if (!element) return;
  createRoot(element).render(
    <div style={{ display: 'flex', height: '100vh' }}>
      <DrawerFrame id="images" docked>
        {kind === 'thumbs' ? <LibraryTab tab="images" /> : <FullPictures />}
      </DrawerFrame>
    </div>,
  );
}

/** The time of reading every image record, as the drawer's list does, ms. */
async function timeListRead() {
  const start = performance.now();
  await dbLoadImages();
  return performance.now() - start;
}

(window as unknown as { __photosBench: unknown }).__photosBench = { seed, show, reads, timeListRead };
document.body.dataset.ready = 'yes';
