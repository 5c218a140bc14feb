// The flyout of the toolbar's category button: the category new items get.
// Escape (before anyone else) and a press outside it close it.
import { useEffect } from 'react';
import type { Timeline } from '../model/registryRecords';
import { currentCategory } from './currentCategory';
import { timelineEditorStore, useTimelineEditor } from './timelineEditorStore';

export function CategoryFlyout({ timeline, close }: { timeline: Timeline; close: () => void }) {
  const chosen = useTimelineEditor((state) => state.category);
  const current = currentCategory(timeline, chosen);

  useEffect(() => {
    const onKey = (event: KeyboardEvent): void => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      close();
    };
    const onPress = (event: PointerEvent): void => {
      const target = event.target;
      if (target instanceof Element && target.closest('.tool-flyout, [data-category-toggle]')) return;
      close();
    };
    window.addEventListener('keydown', onKey, true);
    window.addEventListener('pointerdown', onPress, true);
    return () => {
      window.removeEventListener('keydown', onKey, true);
      window.removeEventListener('pointerdown', onPress, true);
    };
  }, [close]);

  return (
    <div className="tool-flyout">
      <label className="timeline-category">
        Kategoria
        <select
          value={current.name}
          onChange={(event) => {
            timelineEditorStore.getState().setCategory(event.target.value);
            close();
          }}
        >
          {timeline.categories.map((category, index) => (
            <option key={`${index}:${category.name}`} value={category.name}>
              {category.name}
            </option>
          ))}
        </select>
      </label>
    </div>
  );
}
