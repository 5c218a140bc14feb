import { describe, expect, it } from 'vitest';
import type { Person } from '../model/registryRecords';
import { newPerson } from '../model/recordFactories';
import { personEl } from './cardFixtures';
import { cardInfoBox } from './personCardGeometry';
import {
  corkPersonFullLayout,
  fitNameSize,
  orDash,
  paperPersonBasicLayout,
  paperPersonFullLayout,
  phonesLine,
  relationLines,
} from './personCardLayout';

const person = (id: string, patch: Partial<Person> = {}): Person => ({ ...newPerson(), id, ...patch });

describe('the person texts', () => {
  const persons = {
    a: person('a', { firstName: 'Anna', lastName: 'Nowak' }),
    b: person('b', { firstName: 'Bartek', lastName: '' }),
  };

  it('lists relations to existing persons, with their labels when not blank', () => {
    const subject = person('s', {
      relations: [
        { personId: 'a', label: ' siostra ' },
        { personId: 'gone', label: 'brat' },
        { personId: 'b', label: '  ' },
      ],
    });
    expect(relationLines(subject, persons)).toEqual(['siostra: Anna Nowak', 'Bartek']);
  });

  it.each([
    ['two phones, the first labelled', [{ number: '555-123', label: 'dom' }, { number: '600 700' }], '555-123 (dom), 600 700'],
    ['blank numbers and blank labels left out', [{ number: '  ', label: 'praca' }, { number: ' 112 ', label: ' ' }], '112'],
    ['no phones', undefined, ''],
  ])('phones: %s', (_name, phones, expected) => {
    expect(phonesLine({ phones })).toBe(expected);
  });

  it('shows a dash for an empty text', () => {
    expect(orDash('  ')).toBe('—');
    expect(orDash(' Ballas ')).toBe('Ballas');
  });
});

describe('paperPersonBasicLayout', () => {
  it('a new card shows only the name row, under a photo of height H − 102', () => {
    const layout = paperPersonBasicLayout(personEl({ width: 240, height: 300 }));
    expect(layout.photo).toEqual({ x: 14, y: 50, width: 212, height: 198 });
    expect(layout.rows).toEqual([{ key: 'name', label: 'IMIĘ I NAZWISKO', y: 258 }]);
  });

  it('stacks family and phone rows upwards from the bottom, 34 apart', () => {
    const layout = paperPersonBasicLayout(personEl({ height: 300, shown: ['family', 'phone'] }));
    expect(layout.photo.height).toBe(300 - 170);
    expect(layout.rows.map((r) => [r.key, r.y])).toEqual([
      ['name', 190],
      ['family', 224],
      ['phone', 258],
    ]);
  });
});

describe('paperPersonFullLayout', () => {
  const full = (shown: string[]) => personEl({ display: 'full', width: 320, height: 420, shown });

  it('keeps the rows at 48, 86 and 162 with the nationality hidden', () => {
    const layout = paperPersonFullLayout(full(['family', 'phone']), 0);
    expect(layout.rows.map((r) => [r.label, r.y])).toEqual([
      ['IMIĘ I NAZWISKO', 48],
      ['RODZINA', 86],
      ['TELEFON', 162],
    ]);
    expect(layout.relations).toBeNull();
    expect(layout.notes).toBeNull();
  });

  it('puts the photo, field column, relations and notes of a 320 × 420 card', () => {
    const layout = paperPersonFullLayout(full(['nationality', 'relations', 'notes']), 2);
    expect(layout.photo).toEqual({ x: 14, y: 50, width: 122, height: 153 });
    expect([layout.fx, layout.fieldWidth]).toEqual([150, 156]);
    expect(layout.rows.map((r) => r.y)).toEqual([48, 124]);
    expect(layout.relations).toEqual({ y: 217, textY: 230, height: 32 });
    expect(layout.notes).toEqual({ y: 273, textY: 286, height: 124 });
  });

  it('gives at most 4 relation lines of room and starts the notes at the relations without them', () => {
    expect(paperPersonFullLayout(full(['relations']), 9).relations?.height).toBe(64);
    expect(paperPersonFullLayout(full(['notes']), 9).notes?.y).toBe(217);
  });
});

describe('corkPersonFullLayout', () => {
  it('with 6 relations makes room for 4 lines (96), the fifth and sixth cut', () => {
    const el = personEl({ display: 'full', width: 320, height: 420, shown: ['family', 'relations', 'notes'] });
    const slip = cardInfoBox(el)!;
    const layout = corkPersonFullLayout(el, slip, 6);
    expect(layout.info).toEqual({ x: 198, y: 34, width: 98, height: 132 });
    expect(layout.relations).toEqual({ x: 14, y: 172, width: 276, height: 96 });
    expect(Math.floor(96 / (21 * 1.05))).toBe(4);
    expect(layout.notes).toEqual({ x: 14, y: 276, width: 276, height: 76 });
    expect(layout.divider).toEqual([14, 166, 264, 168]);
  });

  it('without info fields starts at the top of the slip and draws no divider', () => {
    const el = personEl({ display: 'full', width: 320, height: 420, shown: ['notes'] });
    const layout = corkPersonFullLayout(el, { width: 304, height: 200 }, 0);
    expect(layout.info).toBeNull();
    expect(layout.relations).toBeNull();
    expect(layout.notes).toEqual({ x: 14, y: 14, width: 276, height: 170 });
    expect(layout.divider).toBeNull();
  });
});

describe('fitNameSize', () => {
  // Half the size per character.
  const measure = (text: string, size: number) => text.length * size * 0.5;
  it.each([
    ['a short name keeps the start size', 'Jan', 100, 40, 26, { size: 26, wrap: 'none' }],
    ['a longer name shrinks until it fits', 'Aleksandra', 100, 40, 26, { size: 20, wrap: 'none' }],
    ['too long at 15 wraps when two lines have room', 'Konstantynopolitańczyk', 100, 40, 26, { size: 15, wrap: 'word' }],
    ['too long at 15 without room stays on one line', 'Konstantynopolitańczyk', 100, 30, 22, { size: 15, wrap: 'none' }],
  ])('%s', (_name, text, width, height, start, expected) => {
    expect(fitNameSize(text, width, height, start, measure)).toEqual(expected);
  });
});
