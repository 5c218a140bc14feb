// A text area laid over a canvas to edit a text in place, with mention
// suggestions. Blur commits, Escape drops the text (or keeps it, when the
// caller says that there is no earlier text to go back to), Enter commits when
// the caller's test says so. The editor ends once: a commit (when the text or
// the mention lists changed) and then its close.
import { useCallback, useEffect, useLayoutEffect, useRef, useState, type CSSProperties, type KeyboardEvent } from 'react';
import { MAX_TEXT_LENGTH } from '../../model/limits';
import { MentionTextArea } from '../../registry/fields/MentionTextArea';
import { computeMentions, sameMentions, type MentionLists, type MentionPick } from '../../registry/mentions/computeMentions';

export interface InlineTextEditorProps {
  initial: string;
  /** The item's note, counted as a second text for mentions. */
  note?: string;
  /** The item's mention lists as they are stored. */
  refs?: { mentions?: readonly string[]; places?: readonly string[] };
  commitsOnEnter(event: KeyboardEvent<HTMLTextAreaElement>): boolean;
  onCommit(text: string, mentions: MentionLists): void;
  onClose(): void;
  style?: CSSProperties;
  selectAll?: boolean;
  /** Escape commits as leaving the editor does: a text just made has nothing earlier to go back to. */
  escapeCommits?: boolean;
}

export function InlineTextEditor({
  initial,
  note = '',
  refs = {},
  commitsOnEnter,
  onCommit,
  onClose,
  style,
  selectAll = false,
  escapeCommits = false,
}: InlineTextEditorProps) {
  const [text, setText] = useState(initial);
  const area = useRef<HTMLTextAreaElement | null>(null);
  // The latest values, read when the editor ends, also from its unmount.
  const latest = useRef({ text, note, refs, initial, onCommit, onClose });
  latest.current = { text, note, refs, initial, onCommit, onClose };
  const picks = useRef<MentionPick[]>([]);
  const done = useRef(false);

  const end = useCallback((commit: boolean) => {
    if (done.current) return;
    done.current = true;
    const { text: current, note: itemNote, refs: stored, initial: start, onCommit: commitTo, onClose: close } = latest.current;
    if (commit) {
      const lists = computeMentions([current, itemNote], stored, picks.current);
      if (current !== start || !sameMentions(lists, stored)) commitTo(current, lists);
    }
    close();
  }, []);

  useLayoutEffect(() => {
    const node = area.current;
    if (!node) return;
    node.focus({ preventScroll: true });
    if (selectAll) node.select();
    else node.setSelectionRange(node.value.length, node.value.length);
    // Only on opening.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, []);

  // The source went away without a blur (a tab closed by its chord, another
  // board opened): the text is kept as a blur would keep it.
  useEffect(() => () => end(true), [end]);

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    event.stopPropagation();
    if (event.nativeEvent.isComposing) return;
    if (event.key === 'Escape') {
      event.preventDefault();
      end(escapeCommits);
    } else if (event.key === 'Enter' && commitsOnEnter(event)) {
      event.preventDefault();
      end(true);
    }
  };

  return (
    <MentionTextArea
      ref={area}
      className="text-editor"
      aria-label="Edycja tekstu"
      maxLength={MAX_TEXT_LENGTH}
      style={style}
      value={text}
      onValueChange={(value, _personId, pick) => {
        if (pick) picks.current.push(pick);
        latest.current.text = value;
        setText(value);
      }}
      onKeyDown={onKeyDown}
      onKeyUp={(event) => event.stopPropagation()}
      onBlur={() => end(true)}
    />
  );
}
