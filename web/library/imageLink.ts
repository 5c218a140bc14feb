// Taking an image from a web address. The desktop platform adapter loads this
// module on demand to word the host's download failures.

/** A failure of taking an image from an address; the message is shown as it is. */
export class ImageLinkError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ImageLinkError';
  }
}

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
