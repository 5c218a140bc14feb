// The inline editor of a case event's description, opened over a chronicle
// card's row; its commit goes to the event.
import type { KeyboardEvent } from 'react';
import { caseEventsStore } from '../../registry/caseEventsStore';
import { chronicleEditStore, closeChronicleEdit, useChronicleEdit } from '../../timelines/chronicleEdit';
import { InlineTextEditor } from './InlineTextEditor';

const commitsOnEnter = (event: KeyboardEvent) => event.ctrlKey || event.metaKey;

export function ChronicleDescriptionEditor() {
  const edit = useChronicleEdit();
  if (!edit) return null;
  return (
    <InlineTextEditor
      key={edit.eventId}
      initial={edit.initial}
      style={{
        position: 'fixed',
        left: edit.left,
        top: edit.top,
        width: edit.width,
        height: edit.height,
        transformOrigin: '0 0',
        transform: `rotate(${edit.rotation}deg) scale(${edit.scale})`,
        fontSize: edit.fontSize,
        fontFamily: edit.fontFamily,
        lineHeight: 1.2,
        padding: '2px 4px',
        boxSizing: 'border-box',
      }}
      commitsOnEnter={commitsOnEnter}
      onCommit={(text) => {
        // A description has no mention lists of its own: only a changed text is written.
        if (text !== edit.initial) caseEventsStore.getState().updateEvent(edit.eventId, { description: text });
      }}
      onClose={() => {
        if (chronicleEditStore.getState().edit === edit) closeChronicleEdit();
      }}
    />
  );
}
