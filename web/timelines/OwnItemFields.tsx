// The fields a timeline item keeps itself: title, start, end, category,
// description and picture. Typing makes one undo step per visit of a field;
// a date or a category is one step each.
import { MAX_NAME_LENGTH, MAX_TEXT_LENGTH } from '../model/limits';
import type { Timeline, TimelineItem } from '../model/registryRecords';
import { TextDateField } from '../registry/dateFields/TextDateField';
import { END_AFTER_START_MESSAGE } from '../registry/dateFields/validateRange';
import { ImagePickerField } from '../registry/fields/ImagePickerField';
import { MentionTextArea } from '../registry/fields/MentionTextArea';
import { CategorySelect } from './CategorySelect';
import { itemMentions, storedItem, textsWith } from './itemMentions';
import { useItemPatch } from './useItemPatch';

export interface OwnItemFieldsProps {
  timeline: Timeline;
  item: TimelineItem;
}

export function OwnItemFields({ timeline, item }: OwnItemFieldsProps) {
  const live = useItemPatch(timeline.id, item.id);
  const current = () => storedItem(timeline.id, item);

  const commitStart = (time: number | null): string | null => {
    const stored = current();
    if (time === null || time === stored.start) return null;
    if (stored.end !== null && !(stored.end > time)) return END_AFTER_START_MESSAGE;
    live.patch({ start: time });
    return null;
  };

  const commitEnd = (time: number | null): string | null => {
    const stored = current();
    if (time === stored.end) return null;
    if (time !== null && !(time > stored.start)) return END_AFTER_START_MESSAGE;
    live.patch({ end: time });
    return null;
  };

  return (
    <div className="item-fields">
      <label>
        Tytuł
        <input
          type="text"
          value={item.title}
          maxLength={MAX_NAME_LENGTH}
          onChange={(change) => {
            const stored = current();
            const title = change.target.value;
            live.patch({ title, ...itemMentions(textsWith(stored, { title }), stored) }, true);
          }}
          onBlur={live.endLive}
        />
      </label>
      <TextDateField label="Początek" value={item.start} commit={commitStart} />
      <TextDateField label="Koniec" value={item.end} optional commit={commitEnd} />
      <label>
        Kategoria
        <CategorySelect timeline={timeline} item={item} live={live} />
      </label>
      <label>
        Opis
        <MentionTextArea
          aria-label="Opis"
          rows={4}
          maxLength={MAX_TEXT_LENGTH}
          value={item.description}
          onValueChange={(description, _personId, pick) => {
            const stored = current();
            live.patch({ description, ...itemMentions(textsWith(stored, { description }), stored, pick) }, true);
          }}
          onBlur={live.endLive}
        />
      </label>
      <ImagePickerField
        imageId={item.imageId}
        onChange={(imageId) => live.patch({ imageId })}
        caseId={timeline.caseId}
        alt="Zdjęcie wydarzenia"
      />
    </div>
  );
}
