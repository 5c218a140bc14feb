import { describe, expect, it } from 'vitest';
import { HTML_MESSAGE, ImageLinkError, TOO_BIG_MESSAGE, linkErrorFromCode } from './imageLink';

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
