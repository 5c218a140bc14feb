import { describe, expect, it } from 'vitest';
import type { FolderFs, ManyRead } from './folderFs';
import { BYTES_PER_REQUEST, ReadAhead, TEXTS_PER_REQUEST, type PlannedRead } from './readAhead';

const encoder = new TextEncoder();

/** A service whose reads wait until the test lets them go; it counts the requests in flight. */
function heldService(several: boolean, failMany = false) {
  const waiting: (() => void)[] = [];
  const requests: string[][] = [];
  let inFlight = 0;
  let most = 0;
  const request = <T>(paths: string[], answer: () => T) => {
    requests.push(paths);
    inFlight += 1;
    most = Math.max(most, inFlight);
    return new Promise<T>((done) =>
      waiting.push(() => {
        inFlight -= 1;
        done(answer());
      }),
    );
  };
  const fs = {
    readText: (path: string) => request([path], () => `tekst ${path}`),
    readBytes: (path: string) => request([path], () => encoder.encode(path)),
    ...(several && {
      readMany: (paths: readonly string[]) =>
        failMany
          ? Promise.reject('Command plugin:fs|read_files not allowed by ACL')
          : request([...paths], () => paths.map((path): ManyRead => (path.endsWith('zly') ? { kind: 'error', error: `Nie udało się odczytać pliku ${path}` } : { kind: 'bytes', bytes: encoder.encode(`tekst ${path}`) }))),
    }),
  } as unknown as FolderFs;
  /** Lets every read go, those asked for meanwhile too, until a few turns pass without one. */
  const releaseAll = async () => {
    for (let quiet = 0; quiet < 5; ) {
      quiet = waiting.length === 0 ? quiet + 1 : 0;
      waiting.splice(0).forEach((go) => go());
      await new Promise((done) => setImmediate(done));
    }
  };
  return { fs, requests, releaseAll, most: () => most };
}

const texts = (n: number, prefix = '/f'): PlannedRead[] => Array.from({ length: n }, (_, i) => ({ path: `${prefix}${i}`, kind: 'text' }));

describe('ReadAhead', () => {
  it('keeps at most the set number of requests open and hands each planned read out once', async () => {
    const service = heldService(false);
    const ahead = new ReadAhead(service.fs, texts(50), 4);
    expect(service.requests).toHaveLength(4);
    const first = ahead.take('/f0')!;
    expect(service.requests).toHaveLength(5);
    await service.releaseAll();
    expect(await first).toBe('tekst /f0');
    expect(ahead.take('/f0')).toBeNull();
    expect(ahead.take('/nieplanowany')).toBeNull();
    expect(service.most()).toBeLessThanOrEqual(4 + 1);
  });

  it('drops the reads the caller passed over and frees their places', async () => {
    const service = heldService(false);
    const ahead = new ReadAhead(service.fs, texts(40), 4);
    const later = ahead.take('/f20')!;
    await service.releaseAll();
    expect(await later).toBe('tekst /f20');
    // The passed-over reads are gone; the window moved on past the taken one.
    expect(ahead.take('/f1')).toBeNull();
    expect(service.requests.map(([path]) => path).slice(-4)).toEqual(['/f21', '/f22', '/f23', '/f24'].slice(0, 4));
  });

  it('groups records and images of the plan into requests of several files, each with its own outcome', async () => {
    const service = heldService(true);
    const plan: PlannedRead[] = [
      ...texts(TEXTS_PER_REQUEST - 1),
      { path: '/zly', kind: 'text' },
      { path: '/ostatni', kind: 'text' },
      { path: '/a.png', kind: 'bytes' },
      { path: '/b.png', kind: 'bytes' },
    ];
    const ahead = new ReadAhead(service.fs, plan, 8);
    expect(service.requests.map((paths) => paths.length)).toEqual([TEXTS_PER_REQUEST, 1, 2]);
    expect(BYTES_PER_REQUEST).toBeGreaterThanOrEqual(2);
    const outcomes = plan.map(({ path }) => ahead.take(path)!.then((value) => value, (failure: unknown) => `błąd: ${String(failure)}`));
    await service.releaseAll();
    const got = await Promise.all(outcomes);
    expect(got[0]).toBe('tekst /f0');
    expect(got[TEXTS_PER_REQUEST - 1]).toBe('błąd: Nie udało się odczytać pliku /zly');
    expect(got[TEXTS_PER_REQUEST]).toBe('tekst /ostatni');
    expect(got.slice(-2)).toEqual([encoder.encode('tekst /a.png'), encoder.encode('tekst /b.png')]);
  });

  it('reads each file alone when the service refuses several at once', async () => {
    const service = heldService(true, true);
    const ahead = new ReadAhead(service.fs, texts(3), 4);
    const reads = [0, 1, 2].map((i) => ahead.take(`/f${i}`)!);
    await service.releaseAll();
    expect(await Promise.all(reads)).toEqual(['tekst /f0', 'tekst /f1', 'tekst /f2']);
    expect(service.requests).toEqual([['/f0'], ['/f1'], ['/f2']]);
  });
});
