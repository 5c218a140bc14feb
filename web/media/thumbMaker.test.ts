import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WAIT } from '../testDeadline';
import { ThumbMaker } from './thumbMaker';
import { thumbSize } from './thumbSize';

interface Deferred<T> {
  promise: Promise<T>;
  resolve(value: T): void;
  reject(error: unknown): void;
}

function deferred<T>(): Deferred<T> {
  let resolve: (value: T) => void = () => undefined;
  let reject: (error: unknown) => void = () => undefined;
  const promise = new Promise<T>((done, fail) => {
    resolve = done;
    reject = fail;
  });
  return { promise, resolve, reject };
}

/** A maker over a fake database whose shrinking the test finishes by hand, one picture at a time. */
function makeFixture() {
  const pictures = new Map<string, Blob>();
  const reads: string[] = [];
  const shrinking: { picture: Blob; done: Deferred<Blob> }[] = [];
  const revoked: string[] = [];
  let running = 0;
  let mostRunning = 0;
  let made = 0;
  const maker = new ThumbMaker({
    readPicture: async (id) => {
      reads.push(id);
      if (id === 'unreadable') throw new Error('odczyt nie powiódł się');
      return pictures.get(id);
    },
    shrink: async (picture) => {
      running += 1;
      mostRunning = Math.max(mostRunning, running);
      const done = deferred<Blob>();
      shrinking.push({ picture, done });
      try {
        return await done.promise;
      } finally {
        running -= 1;
      }
    },
    createUrl: () => `blob:thumb/${++made}`,
    revokeUrl: (url) => revoked.push(url),
  });
  for (const id of ['a', 'b', 'c', 'broken']) pictures.set(id, new Blob([id]));
  /** Finishes the next shrinking: with a thumbnail, or failing like an undecodable picture. */
  const finishNext = async (fails = false) => {
    await vi.waitFor(() => expect(shrinking.length).toBeGreaterThan(0), WAIT);
    const next = shrinking.shift();
    if (fails) next?.done.reject(new Error('nie da się zdekodować'));
    else next?.done.resolve(new Blob(['mała']));
  };
  return { maker, pictures, reads, shrinking, revoked, finishNext, mostRunning: () => mostRunning };
}

let fixture: ReturnType<typeof makeFixture>;

beforeEach(() => {
  fixture = makeFixture();
  vi.spyOn(console, 'warn').mockImplementation(() => undefined);
});

afterEach(() => {
  vi.restoreAllMocks();
});

describe('ThumbMaker', () => {
  it('makes one thumbnail for concurrent requests of one image and answers later ones at once', async () => {
    const { maker, reads, finishNext } = fixture;
    const first = maker.request('a');
    const second = maker.request('a');
    await finishNext();
    const [one, two] = await Promise.all([first.promise, second.promise]);
    expect(one).toBe('blob:thumb/1');
    expect(two).toBe(one);
    expect(maker.peek('a')).toBe(one);
    expect(await maker.request('a').promise).toBe(one);
    expect(reads).toEqual(['a']);
  });

  it('makes thumbnails one at a time, in the order they were asked for', async () => {
    const { maker, reads, shrinking, finishNext, mostRunning } = fixture;
    const requests = ['a', 'b', 'c'].map((id) => maker.request(id));
    await vi.waitFor(() => expect(shrinking).toHaveLength(1), WAIT);
    expect(reads).toEqual(['a']);
    await finishNext();
    await finishNext();
    expect(reads).toEqual(['a', 'b']);
    await finishNext();
    expect(await Promise.all(requests.map((request) => request.promise))).toEqual([
      'blob:thumb/1',
      'blob:thumb/2',
      'blob:thumb/3',
    ]);
    expect(mostRunning()).toBe(1);
  });

  it('makes urgent thumbnails before the others, also when a waiting one becomes urgent', async () => {
    const { maker, reads, pictures, finishNext } = fixture;
    pictures.set('d', new Blob(['d']));
    const requests = [maker.request('a'), maker.request('b'), maker.request('c', true), maker.request('d'), maker.request('b', true)];
    for (let made = 0; made < 4; made += 1) await finishNext();
    await Promise.all(requests.map((request) => request.promise));
    expect(reads).toEqual(['c', 'b', 'a', 'd']);
  });

  it('drops a waiting job once every request for it is withdrawn, and keeps one somebody still waits for', async () => {
    const { maker, reads, finishNext } = fixture;
    const a = maker.request('a');
    const b = maker.request('b');
    const bAgain = maker.request('b');
    const c = maker.request('c');
    b.cancel();
    c.cancel();
    c.cancel();
    expect(await c.promise).toBeNull();
    await finishNext();
    await finishNext();
    expect(await a.promise).toBe('blob:thumb/1');
    expect(await bAgain.promise).toBe('blob:thumb/2');
    expect(reads).toEqual(['a', 'b']);
    expect(maker.peek('c')).toBeUndefined();
  });

  it('finishes a started job even when its request is withdrawn', async () => {
    const { maker, shrinking, finishNext } = fixture;
    const a = maker.request('a');
    await vi.waitFor(() => expect(shrinking).toHaveLength(1), WAIT);
    a.cancel();
    await finishNext();
    await vi.waitFor(() => expect(maker.peek('a')).toBe('blob:thumb/1'), WAIT);
  });

  it('gives no thumbnail for an undecodable picture, does not try it again, and goes on with the next', async () => {
    const { maker, reads, finishNext } = fixture;
    const broken = maker.request('broken');
    const a = maker.request('a');
    await finishNext(true);
    expect(await broken.promise).toBeNull();
    await finishNext();
    expect(await a.promise).toBe('blob:thumb/1');
    expect(await maker.request('broken').promise).toBeNull();
    expect(reads).toEqual(['broken', 'a']);
    expect(console.warn).toHaveBeenCalledTimes(1);
  });

  it('looks up a missing or unreadable image again on the next request', async () => {
    const { maker, pictures, reads, finishNext } = fixture;
    expect(await maker.request('late').promise).toBeNull();
    expect(await maker.request('unreadable').promise).toBeNull();
    pictures.set('late', new Blob(['late']));
    const late = maker.request('late');
    await finishNext();
    expect(await late.promise).toBe('blob:thumb/1');
    expect(reads).toEqual(['late', 'unreadable', 'late']);
  });

  it('releases made thumbnails and throws away the result of a job running while its image is released', async () => {
    const { maker, revoked, shrinking, finishNext } = fixture;
    const a = maker.request('a');
    await finishNext();
    expect(await a.promise).toBe('blob:thumb/1');
    const b = maker.request('b');
    await vi.waitFor(() => expect(shrinking).toHaveLength(1), WAIT);
    maker.release(['a', 'b']);
    await finishNext();
    expect(await b.promise).toBeNull();
    expect(revoked).toEqual(['blob:thumb/1']);
    expect(maker.peek('a')).toBeUndefined();
    expect(maker.peek('b')).toBeUndefined();
    const bAgain = maker.request('b');
    await finishNext();
    expect(await bAgain.promise).toBe('blob:thumb/2');
  });
});

describe('thumbSize', () => {
  it.each([
    { picture: [4000, 3000], size: [260, 195] },
    { picture: [3000, 4000], size: [260, 347] },
    { picture: [16384, 16384], size: [260, 260] },
    { picture: [10000, 1000], size: [1600, 160] },
    { picture: [1000, 10000], size: [260, 2600] },
    { picture: [1300, 800], size: [260, 160] },
    { picture: [520, 100], size: [520, 100] },
    { picture: [256, 256], size: [256, 256] },
    { picture: [300, 150], size: [300, 150] },
    { picture: [100000, 1], size: [100000, 1] },
  ])('gives $size for a picture of $picture', ({ picture, size }) => {
    expect(thumbSize({ width: picture[0], height: picture[1] })).toEqual({ width: size[0], height: size[1] });
  });
});
