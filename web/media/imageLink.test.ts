import { afterEach, describe, expect, it, vi } from 'vitest';
import {
  CORS_MESSAGE,
  HTML_MESSAGE,
  ImageLinkError,
  MAX_LINK_IMAGE_BYTES,
  TOO_BIG_MESSAGE,
  clipboardImageFile,
  fileNameFromUrl,
  linkErrorFromCode,
  parseImageUrl,
  pickClipboardType,
} from './imageLink';

describe('linkErrorFromCode', () => {
  it.each([
    ['html', HTML_MESSAGE],
    ['not-image', 'Pod tym adresem nie ma obrazu.'],
    ['too-big', TOO_BIG_MESSAGE],
    ['redirects', 'Za dużo przekierowań (ponad 5) — wklej bezpośredni adres obrazu.'],
    ['timeout', 'Obraz pobierał się za długo (ponad 60 s).'],
    ['blocked', 'Z tego adresu (adres lokalny sieci) nie pobieramy obrazów.'],
    ['scheme', 'To nie jest adres http(s) obrazu.'],
    ['http:404', 'Nie udało się pobrać obrazu (błąd 404).'],
    ['net:Could not resolve host: przyklad.invalid', 'Nie udało się pobrać obrazu — sprawdź adres i połączenie z internetem.'],
    ['HTML', 'Nie udało się pobrać obrazu — sprawdź adres i połączenie z internetem.'],
    ['', 'Nie udało się pobrać obrazu — sprawdź adres i połączenie z internetem.'],
    ['nieznany błąd', 'Nie udało się pobrać obrazu — sprawdź adres i połączenie z internetem.'],
  ])('%j reads as its message', (code, message) => {
    const error = linkErrorFromCode(code);
    expect(error).toBeInstanceOf(ImageLinkError);
    expect(error.name).toBe('ImageLinkError');
    expect(error.message).toBe(message);
  });
});

describe('pickClipboardType', () => {
  it.each<[string[], string | null]>([
    [['text/plain', 'image/gif', 'image/png'], 'image/png'],
    [['image/webp', 'image/jpeg'], 'image/jpeg'],
    [['text/html', 'image/bmp'], 'image/bmp'],
    [['text/plain', 'text/html'], null],
    [[], null],
  ])('%j gives %j', (types, expected) => {
    expect(pickClipboardType(types)).toBe(expected);
  });
});

describe('clipboardImageFile', () => {
  it('takes the first image file', () => {
    const text = new File(['a'], 'a.txt', { type: 'text/plain' });
    const bmp = new File(['b'], 'b.bmp', { type: 'image/bmp' });
    const png = new File(['c'], 'c.png', { type: 'image/png' });
    expect(clipboardImageFile([text, bmp, png])).toBe(bmp);
    expect(clipboardImageFile([text])).toBeNull();
  });
});

describe('parseImageUrl', () => {
  it.each<[string, string | null]>([
    ['', null],
    ['   ', null],
    ['https://a.pl/x y.png', null],
    ['/obrazy/a.png', null],
    ['ftp://a.pl/a.png', null],
    ['javascript:alert(1)', null],
    ['data:image/png;base64,AAAA', null],
    ['  https://a.pl/kot.png  ', 'https://a.pl/kot.png'],
    ['http://a.pl', 'http://a.pl/'],
  ])('%j gives %j', (text, expected) => {
    expect(parseImageUrl(text)?.href ?? null).toBe(expected);
  });
});

describe('fileNameFromUrl', () => {
  it.each<[string, string, string]>([
    ['https://a.pl/obrazy/', 'image/webp', 'obraz-z-linku.webp'],
    ['https://a.pl/KOT.PNG', 'image/jpeg', 'KOT.PNG'],
    ['https://a.pl/kot', 'image/jpeg', 'kot.jpg'],
    ['https://a.pl/kot.rozszerzenie', 'image/png', 'kot.rozszerzenie.png'],
    ['https://a.pl/%E0%A4%A', 'image/png', 'obraz-z-linku.png'],
    ['https://a.pl/zd%C5%BAb%C5%82o', 'image/gif', 'zdźbło.gif'],
    ['https://a.pl/plik', 'image/avif', 'plik.img'],
    ['https://a.pl/x?y=1.png', 'image/png', 'x.png'],
  ])('%s as %s gives %s', (url, mime, expected) => {
    expect(fileNameFromUrl(new URL(url), mime)).toBe(expected);
  });
});

describe('fetchImageFromUrl', () => {
  afterEach(() => {
    vi.unstubAllGlobals();
    vi.useRealTimers();
    vi.resetModules();
  });

  // Each test gets the module afresh, so one test's installed download does not reach the next.
  const freshModule = () => import('./imageLink');

  describe('through the host download', () => {
    it('names the file after the given address, typed by the normalised reply type', async () => {
      const link = await freshModule();
      const native = vi.fn(async () => ({ mime: 'Image/SVG+XML; charset=utf-8', url: 'https://cdn.pl/final.bin', bytes: new Uint8Array([1, 2]) }));
      const browser = vi.fn();
      vi.stubGlobal('fetch', browser);
      link.setNativeImageFetch(native);
      const file = await link.fetchImageFromUrl(new URL('https://a.pl/rysunek'));
      expect(native).toHaveBeenCalledWith('https://a.pl/rysunek');
      expect(browser).not.toHaveBeenCalled();
      expect(file.name).toBe('rysunek.img');
      expect(file.type).toBe('image/svg+xml');
      expect(new Uint8Array(await file.arrayBuffer())).toEqual(new Uint8Array([1, 2]));
    });

    it.each<[string, string, Uint8Array | { byteLength: number }, string]>([
      ['a page', 'text/html', new Uint8Array(1), HTML_MESSAGE],
      ['an XHTML page', 'application/xhtml+xml', new Uint8Array(1), HTML_MESSAGE],
      ['a text', 'text/plain', new Uint8Array(1), 'Pod tym adresem nie ma obrazu.'],
      ['no type', '', new Uint8Array(1), 'Pod tym adresem nie ma obrazu.'],
      ['too many bytes', 'image/png', { byteLength: MAX_LINK_IMAGE_BYTES + 1 }, TOO_BIG_MESSAGE],
    ])('refuses %s', async (_name, mime, bytes, message) => {
      const link = await freshModule();
      link.setNativeImageFetch(async () => ({ mime, url: '', bytes: bytes as Uint8Array }));
      const failure = await link.fetchImageFromUrl(new URL('https://a.pl/x.png')).catch((e: unknown) => e);
      expect(failure).toBeInstanceOf(link.ImageLinkError);
      expect((failure as Error).message).toBe(message);
    });

    it('passes the host failure on as it is', async () => {
      const link = await freshModule();
      link.setNativeImageFetch(async () => {
        throw link.linkErrorFromCode('blocked');
      });
      await expect(link.fetchImageFromUrl(new URL('http://192.168.0.1/a.png'))).rejects.toThrow(
        'Z tego adresu (adres lokalny sieci) nie pobieramy obrazów.',
      );
    });
  });

  describe('in a browser', () => {
    const respond = (body: BodyInit | null, init: ResponseInit) => vi.fn(async () => new Response(body, init));

    it('fetches without credentials and names the file from the given address', async () => {
      const link = await freshModule();
      const fetch = respond(new Uint8Array([7, 8, 9]), { status: 200, headers: { 'content-type': 'image/jpeg' } });
      vi.stubGlobal('fetch', fetch);
      const file = await link.fetchImageFromUrl(new URL('https://a.pl/'));
      expect(fetch.mock.calls[0]).toEqual([
        'https://a.pl/',
        expect.objectContaining({ mode: 'cors', credentials: 'omit', redirect: 'follow' }),
      ]);
      expect(file.name).toBe('obraz-z-linku.jpg');
      expect(file.type).toBe('image/jpeg');
      expect(file.size).toBe(3);
    });

    it.each<[string, () => Promise<Response>, string]>([
      ['a refusal by the CORS rules', async () => Promise.reject(new TypeError('Failed to fetch')), CORS_MESSAGE],
      ['status 404', async () => new Response('nie ma', { status: 404, headers: { 'content-type': 'image/png' } }), 'Nie udało się pobrać obrazu (błąd 404).'],
      ['a page', async () => new Response('<html>', { status: 200, headers: { 'content-type': 'text/html; charset=utf-8' } }), HTML_MESSAGE],
      [
        'a declared length over the limit',
        async () => new Response('x', { status: 200, headers: { 'content-type': 'image/png', 'content-length': String(MAX_LINK_IMAGE_BYTES + 1) } }),
        TOO_BIG_MESSAGE,
      ],
      [
        'a body over the limit without a length',
        async () => {
          // Two chunks that only claim their size: the count, not the memory, is what is checked.
          const body = new ReadableStream({
            start(controller) {
              controller.enqueue({ byteLength: MAX_LINK_IMAGE_BYTES / 2 });
              controller.enqueue({ byteLength: MAX_LINK_IMAGE_BYTES / 2 + 1 });
              controller.close();
            },
          });
          return { status: 200, headers: new Headers({ 'content-type': 'image/png' }), body } as unknown as Response;
        },
        TOO_BIG_MESSAGE,
      ],
    ])('refuses %s', async (_name, answer, message) => {
      const link = await freshModule();
      vi.stubGlobal('fetch', vi.fn(answer));
      const failure = await link.fetchImageFromUrl(new URL('https://a.pl/x.png')).catch((e: unknown) => e);
      expect(failure).toBeInstanceOf(link.ImageLinkError);
      expect((failure as Error).message).toBe(message);
    });

    it.each([
      ['a server that never answers', false],
      ['a body still arriving after 60 s', true],
    ])('gives the time-out message for %s', async (_name, answersHead) => {
      vi.useFakeTimers();
      const link = await freshModule();
      vi.stubGlobal(
        'fetch',
        vi.fn(
          (_url: string, init: RequestInit) =>
            new Promise<Response>((resolve, reject) => {
              const aborted = () => new DOMException('aborted', 'AbortError');
              if (!answersHead) {
                init.signal!.addEventListener('abort', () => reject(aborted()));
                return;
              }
              const body = new ReadableStream({
                start(controller) {
                  controller.enqueue(new Uint8Array(10));
                  init.signal!.addEventListener('abort', () => controller.error(aborted()));
                },
              });
              resolve(new Response(body, { status: 200, headers: { 'content-type': 'image/png' } }));
            }),
        ),
      );
      const result = link.fetchImageFromUrl(new URL('https://a.pl/x.png')).catch((e: unknown) => e);
      await vi.advanceTimersByTimeAsync(59_999);
      let settled = false;
      void result.then(() => (settled = true));
      await Promise.resolve();
      expect(settled).toBe(false);
      await vi.advanceTimersByTimeAsync(1);
      const failure = await result;
      expect((failure as Error).message).toBe('Obraz pobierał się za długo (ponad 60 s).');
    });
  });
});
