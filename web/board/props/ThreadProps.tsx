// A thread's "Wygląd": its label, then colour, width and layer.
import type { KeyboardEvent } from 'react';
import { useElementPatch } from '../livePatch';
import type { ConnectionElement } from '../../model/boardRecords';
import { MAX_TEXT_LENGTH } from '../../model/limits';
import { MentionTextArea } from '../../registry/fields/MentionTextArea';
import { computeTextMentions, type MentionPick } from '../../registry/mentions/computeMentions';
import { ThreadStyleProps } from './ThreadStyleProps';

/** A label is one line: every line break becomes a space. */
export function singleLineLabel(text: string): string {
  return text.replace(/\r\n|\r|\n/g, ' ');
}

/** Enter alone (no Shift, Ctrl or Cmd, outside a composition) leaves the field. */
export function endsLabelEditing(event: Pick<KeyboardEvent, 'key' | 'shiftKey' | 'ctrlKey' | 'metaKey' | 'nativeEvent'>): boolean {
  const isComposing = (event.nativeEvent as { isComposing?: boolean }).isComposing === true;
  return event.key === 'Enter' && !event.shiftKey && !event.ctrlKey && !event.metaKey && !isComposing;
}

export function ThreadProps({ element }: { element: ConnectionElement }) {
  const live = useElementPatch(element.id);

  const onLabel = (text: string, _personId?: string, pick?: MentionPick) => {
    const label = singleLineLabel(text);
    const lists = computeTextMentions(label, element.note ?? '', element, pick);
    live.patch({ label, mentions: lists.mentions, places: lists.places }, true);
  };

  const onKeyDown = (event: KeyboardEvent<HTMLTextAreaElement>) => {
    if (!endsLabelEditing(event)) return;
    event.preventDefault();
    event.currentTarget.blur();
  };

  return (
    <>
      <label>
        Etykieta
        <MentionTextArea
          aria-label="Etykieta"
          className="string-label"
          rows={1}
          maxLength={MAX_TEXT_LENGTH}
          value={element.label}
          onValueChange={onLabel}
          onKeyDown={onKeyDown}
          onBlur={() => live.endLive()}
        />
      </label>
      <ThreadStyleProps element={element} />
    </>
  );
}
