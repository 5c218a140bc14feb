// The page-wide count of canvas pictures still loading (map tiles, photos,
// recording posters). The PNG export waits until it falls to 0.

let pending = 0;
let waiters: Array<() => void> = [];

function settle(): void {
  if (pending > 0) return;
  const resolved = waiters;
  waiters = [];
  for (const resolve of resolved) resolve();
}

/** Counts one load in progress; the returned callback ends it, once however often it is called. */
export function beginImageLoad(): () => void {
  pending += 1;
  let done = false;
  return () => {
    if (done) return;
    done = true;
    pending -= 1;
    settle();
  };
}

/** Resolves at once when nothing is loading, else when the count next reaches 0. */
export function whenImagesLoaded(): Promise<void> {
  if (pending === 0) return Promise.resolve();
  return new Promise((resolve) => waiters.push(resolve));
}

export function imagesIdle(): boolean {
  return pending === 0;
}
