import { describe, expect, it } from 'vitest';
import type { Person } from '../model/registryRecords';
import { newPerson } from '../model/recordFactories';
import { phoneOwnersLine } from './phoneOwners';

const person = (id: string, firstName: string, numbers: string[]): Person => ({
  ...newPerson({ firstName, lastName: 'Nowak', phones: numbers.map((number) => ({ number })) }),
  id,
});

describe('phoneOwnersLine', () => {
  const persons = {
    z: person('z', 'Zenon', ['555-123-456', '+48 600 700 800']),
    a: person('a', 'Łucja', ['555123456', '555123456']),
    o: person('o', 'Ola', ['600 700 800']),
  };

  it.each([
    ['nobody has the number: grey "Nieprzypisany"', '111 222', 'Nieprzypisany', '#7b8794'],
    ['a number without digits has no owner', '—', 'Nieprzypisany', '#7b8794'],
    ['one owner', '600-700-800', 'Osoby: Ola Nowak', '#2f6fb5'],
    [
      'two owners by the digits, whatever the dashes, each once, alphabetically',
      '(555) 123 456',
      'Osoby: Łucja Nowak, Zenon Nowak',
      '#2f6fb5',
    ],
  ])('%s', (_name, number, text, color) => {
    expect(phoneOwnersLine(persons, number)).toEqual({ text, color });
  });
});
