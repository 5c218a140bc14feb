// What a mention looks like while it is typed: the trigger characters, where
// a trigger is found before the caret, and how a chosen name replaces it.
// Indexes and lengths count UTF-16 code units.

export type MentionKind = 'person' | 'place';
export type MentionTriggerChar = '@' | '!';

export const MENTION_TRIGGERS: Readonly<Record<MentionKind, MentionTriggerChar>> = { person: '@', place: '!' };

/** At most this many characters before the caret are searched for a trigger. */
export const MENTION_LOOKBACK = 40;
/** The most spaces (U+0020) a query may hold, by trigger. */
export const MENTION_MAX_SPACES: Readonly<Record<MentionTriggerChar, number>> = { '@': 1, '!': 3 };
export const MAX_MENTION_QUERY = MENTION_LOOKBACK - 1;

export interface MentionTrigger {
  trigger: MentionTriggerChar;
  /** Index of the trigger character in the text. */
  start: number;
  /** The text between the trigger and the caret. */
  query: string;
}

const WORD_CHAR = /^[\p{L}\p{N}]$/u;
const WHITESPACE = /\s/;

/** A Unicode letter or number; nothing else, not even a combining mark. */
export function isWordChar(character: string): boolean {
  return WORD_CHAR.test(character);
}

/** Whether the character starting at index is a word character; false outside the text. */
export function isWordCharAt(text: string, index: number): boolean {
  if (index < 0 || index >= text.length) return false;
  return isWordChar(String.fromCodePoint(text.codePointAt(index) as number));
}

/** Whether the character ending just before index is a word character; false at the start. */
export function isWordCharBefore(text: string, index: number): boolean {
  if (index <= 0 || index > text.length) return false;
  const low = text.charCodeAt(index - 1);
  const isPairEnd = low >= 0xdc00 && low <= 0xdfff && index >= 2;
  return isWordCharAt(text, isPairEnd && isHighSurrogate(text.charCodeAt(index - 2)) ? index - 2 : index - 1);
}

function isHighSurrogate(code: number): boolean {
  return code >= 0xd800 && code <= 0xdbff;
}

function isTriggerChar(character: string): character is MentionTriggerChar {
  return character === '@' || character === '!';
}

function countSpaces(text: string): number {
  let spaces = 0;
  for (let i = 0; i < text.length; i++) if (text.charCodeAt(i) === 0x20) spaces++;
  return spaces;
}

/** The trigger nearest before the caret that is being typed, or null. */
export function findMentionTrigger(text: string, caret: number): MentionTrigger | null {
  const end = Math.max(0, Math.min(caret, text.length));
  const lowest = Math.max(0, end - MENTION_LOOKBACK);
  for (let i = end - 1; i >= lowest; i--) {
    const character = text[i];
    if (character === '\n' || character === '\r') return null;
    if (!isTriggerChar(character)) continue;
    if (i > 0 && !WHITESPACE.test(text[i - 1])) return null;
    const query = text.slice(i + 1, end);
    if (query.length > MAX_MENTION_QUERY || countSpaces(query) > MENTION_MAX_SPACES[character]) return null;
    return { trigger: character, start: i, query };
  }
  return null;
}

/** Replaces the text from the trigger up to the caret by the token and one space. */
export function insertMention(
  text: string,
  start: number,
  caret: number,
  token: string,
): { text: string; caret: number } {
  return { text: `${text.slice(0, start)}${token} ${text.slice(caret)}`, caret: start + token.length + 1 };
}
