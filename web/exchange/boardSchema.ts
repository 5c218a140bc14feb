// Cases and boards. A board's element list keeps elements of kinds this
// version does not know aside, verbatim, and takes them back once they validate.
import { z } from 'zod';
import { BOARD_ELEMENT_KINDS, type Board, type BoardElement, type BoardElementKind } from '../model/boardRecords';
import { boardElementSchema } from './elementSchemas';
import { finiteNumber, idText, isJsonObject, longText, text } from '../model/schemaRules';

export const caseSchema = z.looseObject({
  id: idText,
  name: text,
  description: text,
  status: z.enum(['open', 'active', 'closed']).optional(),
  priority: z.enum(['low', 'high']).optional(),
  createdAt: finiteNumber,
  updatedAt: finiteNumber,
});

function isUnknownKind(entry: unknown): boolean {
  if (!isJsonObject(entry)) return false;
  const kind = entry.kind;
  return (
    Object.prototype.hasOwnProperty.call(entry, 'kind') &&
    typeof kind === 'string' &&
    !BOARD_ELEMENT_KINDS.includes(kind as BoardElementKind)
  );
}

interface ElementLists {
  elements: BoardElement[];
  extraElements: unknown[];
}

/**
 * The element-list rule. Null when an entry of a known kind (or one without a
 * text kind) is broken: that makes the whole board invalid.
 */
export function sortBoardElements(entries: readonly unknown[], storedExtra: readonly unknown[]): ElementLists | null {
  const elements: BoardElement[] = [];
  const setAside: unknown[] = [];
  for (const entry of entries) {
    const parsed = boardElementSchema.safeParse(entry);
    if (parsed.success) elements.push(parsed.data as BoardElement);
    else if (isUnknownKind(entry)) setAside.push(entry);
    else return null;
  }
  const extraElements: unknown[] = [];
  for (const entry of [...storedExtra, ...setAside]) {
    const parsed = boardElementSchema.safeParse(entry);
    if (parsed.success) elements.push(parsed.data as BoardElement);
    else extraElements.push(entry);
  }
  return { elements, extraElements };
}

export const boardSchema = z
  .looseObject({
    id: idText,
    caseId: idText,
    parentBoardId: idText.nullable(),
    name: text,
    description: longText.optional(),
    elements: z.array(z.unknown()),
    extraElements: z.array(z.unknown()).optional(),
    viewport: z.looseObject({
      x: finiteNumber,
      y: finiteNumber,
      scale: finiteNumber.refine((s) => s > 0),
    }),
    createdAt: finiteNumber,
    updatedAt: finiteNumber,
  })
  .transform((board, ctx): Board => {
    const lists = sortBoardElements(board.elements, board.extraElements ?? []);
    if (lists === null) {
      ctx.addIssue({ code: 'custom', message: 'broken board element', path: ['elements'] });
      return z.NEVER;
    }
    const { extraElements: _stored, ...rest } = board;
    const normalised = lists.extraElements.length === 0
      ? { ...rest, elements: lists.elements }
      : { ...rest, elements: lists.elements, extraElements: lists.extraElements };
    return normalised as Board;
  });
