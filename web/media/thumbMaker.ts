// Thumbnails of stored images, made one at a time and kept as object
// addresses for the page's life. Urgent requests (a picture in sight) go
// before the others; within each the order of asking holds. Concurrent
// requests for one image share one job; a job nobody waits for any more is
// dropped before it starts. A picture that cannot be decoded gets no
// thumbnail, and is not tried again; a missing record is looked up again on
// the next request.

export interface ThumbMakerServices {
  /** The stored picture of the image; undefined when there is no such image. */
  readPicture(id: string): Promise<Blob | undefined>;
  /** The thumbnail of a picture; rejects when the picture cannot be decoded. */
  shrink(picture: Blob): Promise<Blob>;
  createUrl(blob: Blob): string;
  revokeUrl(url: string): void;
}

export interface ThumbRequest {
  /** The thumbnail's address, or null when there is none (yet). */
  promise: Promise<string | null>;
  /** Withdraws the request: a job no request waits for is dropped if it has not started. */
  cancel(): void;
}

interface ThumbJob {
  id: string;
  waiters: number;
  isStarted: boolean;
  isUrgent: boolean;
  /** Set when the image's thumbnail is released while the job runs: its result is thrown away. */
  isReleased: boolean;
  promise: Promise<string | null>;
  settle(url: string | null): void;
}

const NO_THUMB: ThumbRequest = { promise: Promise.resolve(null), cancel: () => undefined };

export class ThumbMaker {
  private readonly urls = new Map<string, string>();
  private readonly undecodable = new Set<string>();
  private readonly jobs = new Map<string, ThumbJob>();
  /** Jobs waiting to start, oldest first: the urgent ones, then the others. */
  private readonly urgent = new Set<ThumbJob>();
  private readonly waiting = new Set<ThumbJob>();
  private isRunning = false;

  constructor(private readonly services: ThumbMakerServices) {}

  /** The address of a thumbnail made earlier. */
  peek(id: string): string | undefined {
    return this.urls.get(id);
  }

  request(id: string, isUrgent = false): ThumbRequest {
    const made = this.urls.get(id);
    if (made !== undefined) return { promise: Promise.resolve(made), cancel: () => undefined };
    if (this.undecodable.has(id)) return NO_THUMB;
    const job = this.jobs.get(id) ?? this.enqueue(id);
    job.waiters += 1;
    if (isUrgent && !job.isUrgent && !job.isStarted) {
      job.isUrgent = true;
      this.waiting.delete(job);
      this.urgent.add(job);
    }
    let isWithdrawn = false;
    return {
      promise: job.promise,
      cancel: () => {
        if (isWithdrawn) return;
        isWithdrawn = true;
        job.waiters -= 1;
        if (job.waiters === 0 && !job.isStarted) this.drop(job);
      },
    };
  }

  /** Releases and forgets the thumbnails of those images (their records are gone). */
  release(ids: readonly string[]): void {
    for (const id of ids) {
      const url = this.urls.get(id);
      if (url !== undefined) this.services.revokeUrl(url);
      this.urls.delete(id);
      this.undecodable.delete(id);
      const job = this.jobs.get(id);
      if (job === undefined) continue;
      if (job.isStarted) job.isReleased = true;
      else this.drop(job);
      this.jobs.delete(id);
    }
  }

  private enqueue(id: string): ThumbJob {
    let settle: (url: string | null) => void = () => undefined;
    const promise = new Promise<string | null>((resolve) => {
      settle = resolve;
    });
    const job: ThumbJob = { id, waiters: 0, isStarted: false, isUrgent: false, isReleased: false, promise, settle };
    this.jobs.set(id, job);
    this.waiting.add(job);
    queueMicrotask(() => this.pump());
    return job;
  }

  private drop(job: ThumbJob): void {
    this.urgent.delete(job);
    this.waiting.delete(job);
    if (this.jobs.get(job.id) === job) this.jobs.delete(job.id);
    job.settle(null);
  }

  private pump(): void {
    if (this.isRunning) return;
    const queue = this.urgent.size > 0 ? this.urgent : this.waiting;
    const next = queue.values().next();
    if (next.done) return;
    const job = next.value;
    queue.delete(job);
    job.isStarted = true;
    this.isRunning = true;
    void this.make(job).then((url) => {
      if (this.jobs.get(job.id) === job) this.jobs.delete(job.id);
      job.settle(url);
      this.isRunning = false;
      this.pump();
    });
  }

  /** Never rejects: every failure gives null. */
  private async make(job: ThumbJob): Promise<string | null> {
    let picture: Blob | undefined;
    try {
      picture = await this.services.readPicture(job.id);
    } catch (error) {
      console.warn('Nie udało się odczytać obrazu', job.id, error);
      return null;
    }
    if (picture === undefined || job.isReleased) return null;
    let thumb: Blob;
    try {
      thumb = await this.services.shrink(picture);
    } catch (error) {
      console.warn('Nie udało się zmniejszyć obrazu', job.id, error);
      if (!job.isReleased) this.undecodable.add(job.id);
      return null;
    }
    if (job.isReleased) return null;
    try {
      const url = this.services.createUrl(thumb);
      this.urls.set(job.id, url);
      return url;
    } catch (error) {
      console.warn('Nie udało się zapamiętać miniatury', job.id, error);
      return null;
    }
  }
}
