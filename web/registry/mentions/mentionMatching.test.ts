import { describe, expect, it } from 'vitest';
import { newPerson, newPlace } from '../../model/recordFactories';
import type { Person, Place } from '../../model/registryRecords';
import { byId } from '../registryStoreKit';
import { mentionedNames, personMentions, placeMentions, renameMentionsInText } from './mentionMatching';

const person = (id: string, firstName: string, lastName = ''): Person => newPerson({ id, firstName, lastName });
const place = (id: string, name: string): Place => newPlace({ id, name });

describe('mentionedNames', () => {
  const names = ['Jan Kowalski', 'Anna', 'Jan'];

  it.each([
    ['@Jan Kowalski przyszedł', ['Jan Kowalski']],
    ['@Jan, @Anna.', ['Jan', 'Anna']],
    ['(@Jan)', ['Jan']],
    ['@Janek', []],
    ['e-mail@Jan', []],
    ['@jan', []],
    ['@ Jan', []],
    ['@Jan Kowalskiego', ['Jan']],
  ])('in %j finds %j', (text, expected) => {
    expect([...mentionedNames('@', [text], names)]).toEqual(expected);
  });

  it('goes on after a taken name and reads every text', () => {
    // After "@Jan" the next "@" follows a letter, so "Anna" is not mentioned there.
    expect([...mentionedNames('@', ['@Jan@Anna'], names)]).toEqual(['Jan']);
    expect([...mentionedNames('@', ['@Jan@Anna', 'i @Anna'], names)]).toEqual(['Jan', 'Anna']);
  });
});

describe('personMentions', () => {
  it('names only the longest person that stands after the trigger', () => {
    const persons = byId([person('jan', 'Jan'), person('jk', 'Jan', 'Kowalski')]);
    expect(personMentions(['@Jan Kowalski'], [], persons)).toEqual(['jk']);
    expect(personMentions(['@Janek'], [], persons)).toEqual([]);
    expect(personMentions(['@Jan i @Jan Kowalski'], [], persons)).toEqual(['jan', 'jk']);
  });

  it('resolves a shared name only through a remembered id', () => {
    const persons = byId([person('a1', 'Anna', 'Nowak'), person('a2', 'Anna', 'Nowak'), person('ola', 'Ola')]);
    expect(personMentions(['@Anna Nowak i @Ola'], [], persons)).toEqual(['ola']);
    expect(personMentions(['@Anna Nowak i @Ola'], ['a2'], persons)).toEqual(['a2', 'ola']);
  });

  it('keeps remembered ids in their order, once, only while mentioned and existing', () => {
    const persons = byId([person('a', 'Ala'), person('b', 'Bartek'), person('c', 'Celina')]);
    const text = ['@Celina i @Ala oraz @Bartek'];
    expect(personMentions(text, ['b', 'gone', 'b', 'a'], persons)).toEqual(['b', 'a', 'c']);
    expect(personMentions(['@Ala'], ['b', 'a'], persons)).toEqual(['a']);
  });

  it('mentions a person without names as "Bez nazwy"', () => {
    const persons = byId([person('x', '')]);
    expect(personMentions(['@Bez nazwy'], [], persons)).toEqual(['x']);
  });

  it('keeps at most 200 persons', () => {
    const many = Array.from({ length: 205 }, (_, i) => person(`p${i}`, `Osoba${i}`));
    const text = many.map((p) => `@${p.firstName}`).join(' ');
    expect(personMentions([text], [], byId(many))).toHaveLength(200);
  });
});

describe('placeMentions', () => {
  it('resolves trimmed place names and never a blank one', () => {
    const places = byId([place('bar', '  Bar '), place('blank', '  '), place('bm', 'Bar Mleczny')]);
    expect(placeMentions(['!Bar Mleczny i !Bar.'], [], places)).toEqual(['bar', 'bm']);
    expect(placeMentions(['! i !'], [], places)).toEqual([]);
  });

  it('keeps at most 50 places', () => {
    const many = Array.from({ length: 55 }, (_, i) => place(`m${i}`, `Miejsce${i}`));
    const text = many.map((p) => `!${p.name}`).join(' ');
    expect(placeMentions([text], [], byId(many))).toHaveLength(50);
  });
});

describe('renameMentionsInText', () => {
  it.each([
    ['@Jan, @Jan Kowalski i @Janek', '@Janusz, @Jan Kowalski i @Janek'],
    ['@Jan@Jan', '@Janusz@Jan'],
    ['(@Jan) @Jan', '(@Janusz) @Janusz'],
    ['mail@Jan', 'mail@Jan'],
    ['!Jan', '!Jan'],
    ['bez wzmianek', 'bez wzmianek'],
  ])('with the person "Jan Kowalski" turns %j into %j', (text, expected) => {
    expect(renameMentionsInText(text, '@', 'Jan', 'Janusz', ['Jan Kowalski', 'Ola'])).toBe(expected);
  });

  it.each([
    ['!Bar.', '!Pub.'],
    ['!Barka', '!Barka'],
    ['!Bar Mleczny i !Bar', '!Bar Mleczny i !Pub'],
  ])('renames the place Bar to Pub in %j', (text, expected) => {
    expect(renameMentionsInText(text, '!', 'Bar', 'Pub', ['Bar Mleczny'])).toBe(expected);
  });

  it('renames "Bar Mleczny" mentions when no such place exists', () => {
    expect(renameMentionsInText('!Bar Mleczny', '!', 'Bar', 'Pub', [])).toBe('!Pub Mleczny');
  });

  it('leaves a text alone for an empty old name', () => {
    expect(renameMentionsInText('@ i @', '@', '', 'Jan', [])).toBe('@ i @');
  });
});
