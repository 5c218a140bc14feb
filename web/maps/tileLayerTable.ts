// The pictures one tile layer knows: whatever the page-wide cache gives is
// copied here, so a visible tile stays drawn when the cache evicts it. A tile
// that arrives while the layer still shows the same tiles redraws it once; a
// late one for tiles the layer has left is only cached.
import { loadTileImage, tileCache, type TilePicture } from './tileCache';

export class TileLayerTable {
  private pictures = new Map<string, TilePicture | null>();
  private key: string | null = null;
  private disposed = false;

  constructor(
    private readonly onArrive: () => void,
    private readonly load: (url: string) => Promise<TilePicture | null> = loadTileImage,
  ) {}

  /** Follows the visible tiles; only a change of the list does anything. */
  show(urls: readonly string[]): void {
    const key = urls.join('|');
    if (key === this.key) return;
    this.key = key;
    const visible = new Set(urls);
    for (const url of this.pictures.keys()) if (!visible.has(url)) this.pictures.delete(url);
    for (const url of urls) {
      if (tileCache.has(url)) {
        this.pictures.set(url, tileCache.get(url) ?? null);
      } else if (!this.pictures.has(url)) {
        void this.load(url).then((picture) => {
          if (this.disposed || this.key !== key) return;
          this.pictures.set(url, picture);
          this.onArrive();
        });
      }
    }
  }

  /** The picture to draw for a URL: the cache's when it has one, else the last known; null draws nothing. */
  picture(url: string): TilePicture | null {
    if (tileCache.has(url)) {
      const cached = tileCache.get(url) ?? null;
      this.pictures.set(url, cached);
      return cached;
    }
    return this.pictures.get(url) ?? null;
  }

  /** While detached (the layer is gone), arriving tiles are only cached. */
  attach(): void {
    this.disposed = false;
  }

  detach(): void {
    this.disposed = true;
  }
}
