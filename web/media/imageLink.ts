// Taking an image from a web address or from the clipboard. In the desktop
// host the download goes through the host once the desktop start-up has
// installed it; in a browser the page fetches the address itself. The desktop
// platform adapter loads this module on demand to word the host's download
// failures.
import { createSlot } from '../model/slot';

/** A failure of taking an image from an address; the message is shown as it is. */
export class ImageLinkError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ImageLinkError';
  }
}

/** The largest image taken from a link: 100 MiB, as the host's own limit. */
export const MAX_LINK_IMAGE_BYTES = 104857600;
export const LINK_FETCH_TIMEOUT_MS = 60000;

export const CORS_MESSAGE =
  'Ta strona nie pozwala pobrać obrazu — zapisz go i wgraj z dysku albo skopiuj obraz i wklej Ctrl+V.';
export const HTML_MESSAGE =
  'Pod tym adresem jest strona, a nie obraz. Otwórz ją, kliknij obraz prawym przyciskiem → „Kopiuj adres obrazu” (albo „Kopiuj obraz” i wklej Ctrl+V).';
export const TOO_BIG_MESSAGE = 'Obraz jest za duży (limit 100 MB).';
export const NOT_IMAGE_MESSAGE = 'Pod tym adresem nie ma obrazu.';
export const REDIRECTS_MESSAGE = 'Za dużo przekierowań (ponad 5) — wklej bezpośredni adres obrazu.';
export const TIMEOUT_MESSAGE = 'Obraz pobierał się za długo (ponad 60 s).';
export const BLOCKED_MESSAGE = 'Z tego adresu (adres lokalny sieci) nie pobieramy obrazów.';
export const SCHEME_MESSAGE = 'To nie jest adres http(s) obrazu.';
export const OTHER_FAILURE_MESSAGE = 'Nie udało się pobrać obrazu — sprawdź adres i połączenie z internetem.';

/** The message of a failed download whose reply had this HTTP status. */
export function httpStatusMessage(status: string | number): string {
  return `Nie udało się pobrać obrazu (błąd ${status}).`;
}

const CODE_MESSAGES: ReadonlyMap<string, string> = new Map([
  ['html', HTML_MESSAGE],
  ['not-image', NOT_IMAGE_MESSAGE],
  ['too-big', TOO_BIG_MESSAGE],
  ['redirects', REDIRECTS_MESSAGE],
  ['timeout', TIMEOUT_MESSAGE],
  ['blocked', BLOCKED_MESSAGE],
  ['scheme', SCHEME_MESSAGE],
]);

/** The host's download failure code in words: exact codes first, then "http:<status>". */
export function linkErrorFromCode(code: string): ImageLinkError {
  const exact = CODE_MESSAGES.get(code);
  if (exact !== undefined) return new ImageLinkError(exact);
  if (code.startsWith('http:')) return new ImageLinkError(httpStatusMessage(code.slice(5)));
  return new ImageLinkError(OTHER_FAILURE_MESSAGE);
}

const PREFERRED_CLIPBOARD_TYPES = ['image/png', 'image/jpeg', 'image/webp', 'image/gif'];

/** The clipboard type to read an image from: a stored picture type first, then any image type. */
export function pickClipboardType(types: readonly string[]): string | null {
  for (const wanted of PREFERRED_CLIPBOARD_TYPES) if (types.includes(wanted)) return wanted;
  return types.find((type) => type.startsWith('image/')) ?? null;
}

/** The first file of an image type, or null. */
export function clipboardImageFile(files: readonly File[]): File | null {
  return files.find((file) => file.type.startsWith('image/')) ?? null;
}

/** One http or https address with no blanks inside, or null. */
export function parseImageUrl(text: string): URL | null {
  const trimmed = text.trim();
  if (trimmed === '' || /\s/u.test(trimmed)) return null;
  let url: URL;
  try {
    url = new URL(trimmed);
  } catch {
    return null;
  }
  return url.protocol === 'http:' || url.protocol === 'https:' ? url : null;
}

const MIME_EXTENSIONS: Readonly<Record<string, string>> = {
  'image/png': 'png',
  'image/jpeg': 'jpg',
  'image/webp': 'webp',
  'image/gif': 'gif',
};

/** The file name for an image taken from the address: its last path segment, or a name of its own. */
export function fileNameFromUrl(url: URL, mime: string): string {
  const segment = url.pathname.slice(url.pathname.lastIndexOf('/') + 1);
  let name: string;
  try {
    name = decodeURIComponent(segment);
  } catch {
    name = '';
  }
  const ext = Object.hasOwn(MIME_EXTENSIONS, mime) ? MIME_EXTENSIONS[mime] : 'img';
  if (name === '') return `obraz-z-linku.${ext}`;
  if (/\.[A-Za-z0-9]{2,5}$/u.test(name)) return name;
  return `${name}.${ext}`;
}

/** The media type of a Content-Type value: the part before ";", trimmed and in lower case. */
export function normalizeMime(value: string | null | undefined): string {
  if (value === null || value === undefined) return '';
  return value.split(';', 1)[0].trim().toLowerCase();
}

function assertImageMime(mime: string): void {
  if (mime === 'text/html' || mime === 'application/xhtml+xml') throw new ImageLinkError(HTML_MESSAGE);
  if (!mime.startsWith('image/')) throw new ImageLinkError(NOT_IMAGE_MESSAGE);
}

export interface NativeImageReply {
  mime: string;
  url: string;
  bytes: Uint8Array;
}

export type NativeImageFetch = (url: string) => Promise<NativeImageReply>;

const nativeImageFetch = createSlot<NativeImageFetch>('setNativeImageFetch', { desktopOnly: true });

/** Installs the host's image download, null removes it; the desktop start-up calls it once. */
export function setNativeImageFetch(fetchImage: NativeImageFetch | null): () => void {
  return nativeImageFetch.set(fetchImage);
}

/**
 * Downloads the image at the address as a file named after that address (not
 * the one after redirects). Every expected failure is an `ImageLinkError`.
 */
export async function fetchImageFromUrl(url: URL): Promise<File> {
  let blob: Blob;
  let mime: string;
  const fetchNative = nativeImageFetch.get();
  if (fetchNative !== undefined) {
    const reply = await fetchNative(url.href);
    mime = normalizeMime(reply.mime);
    assertImageMime(mime);
    if (reply.bytes.byteLength > MAX_LINK_IMAGE_BYTES) throw new ImageLinkError(TOO_BIG_MESSAGE);
    blob = new Blob([reply.bytes as Uint8Array<ArrayBuffer>], { type: mime });
  } else {
    ({ blob, mime } = await browserFetchImage(url));
  }
  return new File([blob], fileNameFromUrl(url, mime), { type: mime });
}

async function browserFetchImage(url: URL): Promise<{ blob: Blob; mime: string }> {
  const controller = new AbortController();
  let timedOut = false;
  const timer = setTimeout(() => {
    timedOut = true;
    controller.abort();
  }, LINK_FETCH_TIMEOUT_MS);
  try {
    let response: Response;
    try {
      response = await fetch(url.href, {
        mode: 'cors',
        credentials: 'omit',
        redirect: 'follow',
        signal: controller.signal,
      });
    } catch {
      throw new ImageLinkError(timedOut ? TIMEOUT_MESSAGE : CORS_MESSAGE);
    }
    if (response.status < 200 || response.status > 299) throw new ImageLinkError(httpStatusMessage(response.status));
    const mime = normalizeMime(response.headers.get('content-type'));
    assertImageMime(mime);
    const length = Number(response.headers.get('content-length') ?? Number.NaN);
    if (Number.isFinite(length) && length > MAX_LINK_IMAGE_BYTES) throw new ImageLinkError(TOO_BIG_MESSAGE);
    const blob = await readLimited(response, controller, () => timedOut);
    return { blob, mime };
  } finally {
    clearTimeout(timer);
  }
}

/** Reads the body, stopping as soon as it passes the limit. */
async function readLimited(response: Response, controller: AbortController, timedOut: () => boolean): Promise<Blob> {
  const chunks: Uint8Array<ArrayBuffer>[] = [];
  let total = 0;
  try {
    if (response.body === null) return new Blob([]);
    const reader = response.body.getReader();
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      total += value.byteLength;
      if (total > MAX_LINK_IMAGE_BYTES) {
        controller.abort();
        throw new ImageLinkError(TOO_BIG_MESSAGE);
      }
      chunks.push(value as Uint8Array<ArrayBuffer>);
    }
  } catch (failure) {
    if (failure instanceof ImageLinkError) throw failure;
    throw new ImageLinkError(timedOut() ? TIMEOUT_MESSAGE : OTHER_FAILURE_MESSAGE);
  }
  return new Blob(chunks);
}
