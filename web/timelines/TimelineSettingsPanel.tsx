// The timeline's settings: its name and its categories.
import { MAX_TIMELINE_CATEGORIES } from '../model/limits';
import { getOwn } from '../model/recordHelpers';
import type { Timeline } from '../model/registryRecords';
import { CategoryRow } from './CategoryRow';
import { DraftTextInput } from './DraftTextInput';
import { appendCategory } from './timelineCategories';
import { timelinesStore } from './timelinesStore';

export function TimelineSettingsPanel({ timeline, close }: { timeline: Timeline; close: () => void }) {
  const rename = (text: string) => {
    const name = text.trim();
    if (name !== '' && name !== timeline.name) timelinesStore.getState().renameTimeline(timeline.id, name);
  };
  const full = timeline.categories.length >= MAX_TIMELINE_CATEGORIES;
  return (
    <section className="map-settings timeline-settings props-panel" aria-label="Ustawienia osi">
      <label>
        Nazwa
        <DraftTextInput value={timeline.name} onCommit={rename} />
      </label>
      <h3 className="props-title">Kategorie</h3>
      <ul className="timeline-cats" aria-label="Kategorie">
        {timeline.categories.map((category, index) => (
          <CategoryRow key={`${index}:${category.name}`} timeline={timeline} index={index} />
        ))}
      </ul>
      <button
        type="button"
        disabled={full}
        onClick={() => {
          const store = timelinesStore.getState();
          const current = getOwn(store.timelines, timeline.id);
          if (current && current.categories.length < MAX_TIMELINE_CATEGORIES) store.changeTimeline(current.id, appendCategory);
        }}
      >
        Dodaj kategorię
      </button>
      <button type="button" onClick={close}>
        Zamknij
      </button>
    </section>
  );
}
