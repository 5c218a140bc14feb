// A text area that offers persons after "@" and places after "!" while a
// mention is typed, and inserts the chosen name. The caller stores the text
// (and counts the pick into its mention lists).
import {
  useCallback,
  useId,
  useLayoutEffect,
  useMemo,
  useRef,
  useState,
  type ChangeEvent,
  type ComponentPropsWithRef,
  type KeyboardEvent,
  type MouseEvent,
  type Ref,
  type SyntheticEvent,
} from 'react';
import { isTabKey } from '../../ui/tabKey';
import type { MentionPick } from '../mentions/computeMentions';
import { findMentionTrigger, insertMention } from '../mentions/mentionGrammar';
import { acceptsOnEnter } from '../mentions/mentionSuggestions';
import { placesStore } from '../placesStore';
import { MENTION_LIST_LABELS, type MentionSuggestion } from './mentionSuggestionRows';
import { useMentionSuggestions } from './useMentionSuggestions';

export interface MentionTextAreaProps
  extends Omit<ComponentPropsWithRef<'textarea'>, 'value' | 'defaultValue' | 'onChange' | 'onKeyDown'> {
  value: string;
  /** The new text after every edit; with a taken suggestion also the person's id (for a person) and the pick. */
  onValueChange(text: string, personId?: string, pick?: MentionPick): void;
  /** Keys the suggestion list does not take. */
  onKeyDown?(event: KeyboardEvent<HTMLTextAreaElement>): void;
}

/** Text positions from start (inclusive) to end (exclusive) whose trigger opens no list. */
interface Range {
  start: number;
  end: number;
}

function assignRef<T>(ref: Ref<T> | undefined, node: T | null): void {
  if (typeof ref === 'function') ref(node);
  else if (ref) ref.current = node;
}

function consume(event: SyntheticEvent): void {
  event.preventDefault();
  event.stopPropagation();
}

export function MentionTextArea({
  value,
  onValueChange,
  onKeyDown,
  onSelect,
  onFocus,
  ref,
  ...textareaProps
}: MentionTextAreaProps) {
  const area = useRef<HTMLTextAreaElement | null>(null);
  const setArea = useCallback(
    (node: HTMLTextAreaElement | null) => {
      area.current = node;
      assignRef(ref, node);
    },
    [ref],
  );
  const listId = useId();
  const [caret, setCaret] = useState(value.length);
  const [highlight, setHighlight] = useState(0);
  const [suppressed, setSuppressed] = useState<Range | null>(null);
  const [arrowed, setArrowed] = useState(false);
  const [listAt, setListAt] = useState({ left: 0, top: 0 });
  // The text and caret of a taken suggestion, applied once that text is rendered.
  const pendingCaret = useRef<{ text: string; caret: number } | null>(null);

  const trigger = useMemo(() => findMentionTrigger(value, caret), [value, caret]);
  const rows = useMentionSuggestions(trigger);

  // A new trigger, query or start brings the highlight back to the first row.
  const triggerKey = trigger ? `${trigger.trigger}:${trigger.start}:${trigger.query}` : null;
  const [seenTriggerKey, setSeenTriggerKey] = useState(triggerKey);
  if (seenTriggerKey !== triggerKey) {
    setSeenTriggerKey(triggerKey);
    setHighlight(0);
    setArrowed(false);
  }
  if (trigger === null && suppressed !== null) setSuppressed(null);

  const isSuppressed =
    trigger !== null && suppressed !== null && trigger.start >= suppressed.start && trigger.start < suppressed.end;
  const isOpen = trigger !== null && rows.length > 0 && !isSuppressed;
  const active = Math.min(highlight, rows.length - 1);

  useLayoutEffect(() => {
    if (area.current) setCaret(area.current.selectionStart);
  }, []);

  useLayoutEffect(() => {
    const pending = pendingCaret.current;
    if (pending === null || area.current === null || value !== pending.text) return;
    pendingCaret.current = null;
    area.current.setSelectionRange(pending.caret, pending.caret);
  }, [value]);

  useLayoutEffect(() => {
    if (!isOpen || area.current === null) return;
    const box = area.current.getBoundingClientRect();
    setListAt((at) => (at.left === box.left && at.top === box.bottom + 2 ? at : { left: box.left, top: box.bottom + 2 }));
  }, [isOpen, value, rows.length]);

  const take = (row: MentionSuggestion): void => {
    if (trigger === null) return;
    const inserted = insertMention(value, trigger.start, caret, row.token);
    const { maxLength } = textareaProps;
    if (typeof maxLength === 'number' && maxLength >= 0 && inserted.text.length > maxLength) return;
    let pick = row.pick;
    if (pick === null) {
      const id = placesStore.getState().createPlace({ name: trigger.query.trim() });
      if (id === null) return;
      pick = { kind: 'place', id };
    }
    pendingCaret.current = inserted;
    setCaret(inserted.caret);
    setSuppressed({ start: trigger.start, end: inserted.caret });
    onValueChange(inserted.text, pick.kind === 'person' ? pick.id : undefined, pick);
  };

  const handleKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>): void => {
    if (isOpen && trigger !== null && !event.nativeEvent.isComposing) {
      if (event.key === 'Escape') {
        setSuppressed({ start: trigger.start, end: trigger.start + 1 });
        consume(event);
        return;
      }
      if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
        const step = event.key === 'ArrowDown' ? 1 : -1;
        setHighlight((active + step + rows.length) % rows.length);
        setArrowed(true);
        consume(event);
        return;
      }
      const isPlainEnter = event.key === 'Enter' && !event.ctrlKey && !event.metaKey && !event.shiftKey;
      if (isPlainEnter || isTabKey(event)) {
        const row = rows[active];
        if (arrowed || acceptsOnEnter(trigger, { match: row.match, isNew: row.pick === null })) {
          consume(event);
          take(row);
          return;
        }
      }
    }
    onKeyDown?.(event);
  };

  const handleChange = (event: ChangeEvent<HTMLTextAreaElement>): void => {
    setCaret(event.target.selectionStart);
    onValueChange(event.target.value);
  };

  const handleSelect = (event: SyntheticEvent<HTMLTextAreaElement>): void => {
    setCaret(event.currentTarget.selectionStart);
    onSelect?.(event);
  };

  const handleFocus: MentionTextAreaProps['onFocus'] = (event) => {
    setCaret(event.currentTarget.selectionStart);
    onFocus?.(event);
  };

  const takeByPointer = (event: MouseEvent, row: MentionSuggestion): void => {
    // The text area keeps the focus.
    event.preventDefault();
    take(row);
  };

  const optionId = (index: number): string => `${listId}-${index}`;

  return (
    <>
      <textarea
        {...textareaProps}
        ref={setArea}
        value={value}
        onChange={handleChange}
        onSelect={handleSelect}
        onFocus={handleFocus}
        onKeyDown={handleKeyDown}
        aria-autocomplete="list"
        aria-controls={isOpen ? listId : undefined}
        aria-activedescendant={isOpen ? optionId(active) : undefined}
      />
      {isOpen && (
        <ul
          id={listId}
          className="mention-list"
          role="listbox"
          aria-label={MENTION_LIST_LABELS[trigger.trigger]}
          style={{ position: 'fixed', left: listAt.left, top: listAt.top }}
        >
          {rows.map((row, index) => (
            <li
              key={row.key}
              id={optionId(index)}
              role="option"
              className={index === active ? 'mention-item active' : 'mention-item'}
              aria-selected={index === active}
              onMouseDown={(event) => takeByPointer(event, row)}
            >
              {row.text}
              {row.extra !== undefined && <span className="mention-family"> · {row.extra}</span>}
            </li>
          ))}
        </ul>
      )}
    </>
  );
}
