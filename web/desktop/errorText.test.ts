import { describe, expect, it } from 'vitest';
import { errorText } from './errorText';

class HostError extends Error {}

describe('errorText', () => {
  it.each<[string, unknown, string]>([
    ['a host text', 'Brak dostępu do ścieżki: /x', 'Brak dostępu do ścieżki: /x'],
    ['an Error', new Error('Nie udało się zapisać pliku'), 'Nie udało się zapisać pliku'],
    ['an Error subclass', new HostError('zajęte'), 'zajęte'],
    ['an empty text', '', ''],
    ['undefined', undefined, 'nieznany błąd'],
    ['null', null, 'nieznany błąd'],
    ['a plain object', { message: 'x' }, 'nieznany błąd'],
    ['a number', 404, 'nieznany błąd'],
  ])('%s', (_name, failure, text) => {
    expect(errorText(failure)).toBe(text);
  });
});
