// The "Tytuł" field of a card whose title is typed live: each keystroke
// changes the card at once and the whole edit is one undo step.
import { MAX_NAME_LENGTH } from '../../model/limits';
import type { LivePatch } from '../../ui/livePatch';

export function CardTitleField({ title, live }: { title: string; live: LivePatch }) {
  return (
    <label>
      Tytuł
      <input
        type="text"
        maxLength={MAX_NAME_LENGTH}
        value={title}
        onChange={(event) => live.patch({ title: event.target.value }, true)}
        onBlur={() => live.endLive()}
      />
    </label>
  );
}
