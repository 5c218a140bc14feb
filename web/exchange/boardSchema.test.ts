import { describe, expect, it } from 'vitest';
import { validBoard, validCase, validElements, withValue, type JsonObject } from './archiveFixtures';
import { boardSchema, caseSchema } from './boardSchema';
import { REFUSED, checkCase, type SchemaCase } from './schemaCases';

const note = (id: string): JsonObject => ({ ...validElements()[0], id });
const sticker = (id: string): JsonObject => ({ id, kind: 'sticker', emoji: '⭐', nested: { a: [1, { b: null }] } });

function board(elements: unknown[], extraElements?: unknown[]): JsonObject {
  const b = validBoard();
  return (extraElements === undefined ? { ...b, elements } : { ...b, elements, extraElements }) as JsonObject;
}

describe('caseSchema', () => {
  const cases: SchemaCase[] = [
    ['a name of any length', ['name'], 'x'.repeat(30000), { is: 'x'.repeat(30000) }],
    ['an unknown status', ['status'], 'archived', REFUSED],
    ['no status', ['status'], undefined, { is: undefined }],
    ['an unknown priority', ['priority'], 'urgent', REFUSED],
    ['a creation time as text', ['createdAt'], '1', REFUSED],
    ['a missing description', ['description'], undefined, REFUSED],
  ];
  it.each(cases)('%s', (...row) => checkCase(caseSchema, validCase(), row));
});

describe('boardSchema', () => {
  const cases: SchemaCase[] = [
    ['a parent board', ['parentBoardId'], 'b0', { is: 'b0' }],
    ['a parent board as a number', ['parentBoardId'], 0, REFUSED],
    ['a scale of 0', ['viewport', 'scale'], 0, REFUSED],
    ['a small positive scale', ['viewport', 'scale'], 0.001, { is: 0.001 }],
    ['a description at the limit', ['description'], 'x'.repeat(20000), { is: 'x'.repeat(20000) }],
    ['a description over the limit', ['description'], 'x'.repeat(20001), REFUSED],
    ['elements as an object', ['elements'], {}, REFUSED],
    ['extra elements as an object', ['extraElements'], {}, REFUSED],
  ];
  it.each(cases)('%s', (...row) => checkCase(boardSchema, validBoard(), row));

  it('keeps an element of an unknown kind exactly as read, and no extraElements key when none is left', () => {
    const odd = sticker('x1');
    const parsed = boardSchema.parse(board([note('n1'), odd, note('n2')]));
    expect(parsed.elements.map((e) => e.id)).toEqual(['n1', 'n2']);
    expect(parsed.extraElements).toEqual([odd]);
    expect(parsed.extraElements?.[0]).toBe(odd);

    const plain = boardSchema.parse(board([note('n1')], []));
    expect(Object.prototype.hasOwnProperty.call(plain, 'extraElements')).toBe(false);
  });

  it('appends held elements that now validate after the list, stored ones before newly set-aside ones', () => {
    const parsed = boardSchema.parse(
      board([note('n1'), sticker('x-new'), note('n2')], [note('held-ok'), sticker('x-old'), 7, { kind: 'note', id: 'broken' }]),
    );
    expect(parsed.elements.map((e) => e.id)).toEqual(['n1', 'n2', 'held-ok']);
    expect(parsed.extraElements).toEqual([sticker('x-old'), 7, { kind: 'note', id: 'broken' }, sticker('x-new')]);
  });

  it.each([
    ['a note without text', { ...note('n'), text: undefined }],
    ['an element without a kind', { id: 'n', x: 0 }],
    ['a kind that is no text', { ...sticker('n'), kind: 5 }],
    ['a list', [note('n')]],
    ['null', null],
  ])('refuses the whole board for %s', (_label, entry) => {
    expect(boardSchema.safeParse(board([note('ok'), entry])).success).toBe(false);
  });

  it.each([[[]], [['viewport']]])('keeps an unknown field at %j', (at) => {
    const input = withValue(validBoard(), [...at, 'future'], { nested: [1] });
    expect(boardSchema.parse(input)).toEqual(input);
  });

  it('normalises elements in place', () => {
    const { font: _font, ...noFont } = note('n1');
    const parsed = boardSchema.parse(board([noFont]));
    expect(parsed.elements[0]).toMatchObject({ id: 'n1', font: 'courier-prime' });
  });
});
