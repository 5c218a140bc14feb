// The card fields of several record cards at once, one group per card kind:
// a field is checked when every card that offers it shows it, half-checked
// when only some do.
import { setFieldShown } from '../elementCommands';
import { cardFields, isFieldShown, STAMP_FIELD, type CardField } from '../../cards/cardFields';
import type { BoardElement, BoardElementKind } from '../../model/boardRecords';
import { PanelSection } from '../../registry/fields/PanelSection';
import { useIsPaper } from './panelHooks';

export const CARD_KIND_GROUPS: readonly { kind: BoardElementKind; title: string }[] = [
  { kind: 'person', title: 'Karty osób' },
  { kind: 'placeCard', title: 'Karty miejsc' },
  { kind: 'eventCard', title: 'Karty wydarzeń' },
];

export interface SharedField {
  field: CardField;
  /** The cards that offer the field. */
  ids: string[];
  shownCount: number;
}

/**
 * The union of the fields the cards offer, each once in the order first met
 * but the stamp last, as on every card; with the cards that offer and show it.
 */
export function sharedFields(cards: readonly BoardElement[], isPaper: boolean): SharedField[] {
  const byKey = new Map<string, SharedField>();
  for (const card of cards) {
    for (const field of cardFields(card, isPaper)) {
      let entry = byKey.get(field.key);
      if (entry === undefined) {
        entry = { field, ids: [], shownCount: 0 };
        byKey.set(field.key, entry);
      }
      entry.ids.push(card.id);
      if (isFieldShown(card, field.key)) entry.shownCount += 1;
    }
  }
  const fields = [...byKey.values()];
  return [...fields.filter((entry) => entry.field.key !== STAMP_FIELD.key), ...fields.filter((entry) => entry.field.key === STAMP_FIELD.key)];
}

function SharedFieldBox({ entry }: { entry: SharedField }) {
  const isAll = entry.shownCount === entry.ids.length;
  const isSome = entry.shownCount > 0 && !isAll;
  return (
    <label className="map-check">
      <input
        type="checkbox"
        checked={isAll}
        ref={(box) => {
          if (box) box.indeterminate = isSome;
        }}
        onChange={(event) => setFieldShown(entry.ids, entry.field.key, event.target.checked)}
      />
      {entry.field.label}
    </label>
  );
}

export function SharedCardFieldsProps({ elements }: { elements: readonly BoardElement[] }) {
  const isPaper = useIsPaper();
  return (
    <>
      {CARD_KIND_GROUPS.map(({ kind, title }) => {
        const fields = sharedFields(
          elements.filter((element) => element.kind === kind),
          isPaper,
        );
        if (fields.length === 0) return null;
        const lower = title.toLowerCase();
        return (
          <PanelSection key={kind} title={`Pokaż na karcie — ${lower}`}>
            <div className="card-fields" role="group" aria-label={`Pokaż na karcie: ${lower}`}>
              {fields.map((entry) => (
                <SharedFieldBox key={entry.field.key} entry={entry} />
              ))}
            </div>
          </PanelSection>
        );
      })}
    </>
  );
}
