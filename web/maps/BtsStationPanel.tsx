// The fields of the station chosen in the station editor. Typed numbers stay
// as typed while they are wrong; the station keeps its last good value. The
// first change after the panel opens, or after one of its fields lost the
// focus, is an undo step; the changes after it join that step.
import { useEffect, useRef, useState } from 'react';
import { MAX_NAME_LENGTH } from '../model/limits';
import type { BtsStation } from '../model/registryRecords';
import { btsFieldError, parseDecimal, type BtsField } from './btsFields';
import { btsStore } from './btsStore';

type Texts = Record<BtsField, string>;
type Messages = Partial<Record<BtsField, string>>;

const FIELDS: ReadonlyArray<{ field: BtsField; label: string }> = [
  { field: 'x', label: 'X' },
  { field: 'y', label: 'Y' },
  { field: 'radius', label: 'Promień' },
];

const textsOf = (station: BtsStation): Texts => ({
  x: String(station.center.x),
  y: String(station.center.y),
  radius: String(station.radius),
});

interface FieldState {
  texts: Texts;
  messages: Messages;
}

export function BtsStationPanel({ station }: { station: BtsStation }) {
  const [{ texts, messages }, setFields] = useState<FieldState>(() => ({ texts: textsOf(station), messages: {} }));
  const recordNext = useRef(true);
  // The field whose own text just changed the station: only it is compared then.
  const writer = useRef<BtsField | null>(null);
  const { x, y } = station.center;
  const { radius } = station;

  // A change from elsewhere (a drag, undo) wins over what a field holds; the
  // field that wrote shows the value as stored (12,5 becomes 13).
  useEffect(() => {
    const values: Record<BtsField, number> = { x, y, radius };
    const only = writer.current;
    writer.current = null;
    setFields((old) => {
      let next = old;
      for (const { field } of FIELDS) {
        if ((only !== null && field !== only) || parseDecimal(old.texts[field]) === values[field]) continue;
        const rest = { ...next.messages };
        delete rest[field];
        next = { texts: { ...next.texts, [field]: String(values[field]) }, messages: rest };
      }
      return next;
    });
  }, [x, y, radius]);

  const update = (patch: Partial<Omit<BtsStation, 'id'>>) => {
    btsStore.getState().updateStation(station.id, patch, { record: recordNext.current });
    recordNext.current = false;
  };
  const onBlur = () => {
    recordNext.current = true;
  };

  const onNumber = (field: BtsField, text: string) => {
    const message = btsFieldError(field, text);
    setFields((old) => {
      const rest = { ...old.messages };
      if (message === null) delete rest[field];
      else rest[field] = message;
      return { texts: { ...old.texts, [field]: text }, messages: rest };
    });
    const value = parseDecimal(text);
    if (message !== null || value === null) return;
    if (value === (field === 'radius' ? station.radius : station.center[field])) return;
    writer.current = field;
    if (field === 'radius') update({ radius: value });
    else update({ center: { ...station.center, [field]: value } });
    const stored = btsStore.getState().stations.find((s) => s.id === station.id);
    if (stored && stored.radius === radius && stored.center.x === x && stored.center.y === y) writer.current = null;
  };

  const shown = FIELDS.map(({ field }) => messages[field]).filter((message): message is string => message !== undefined);

  return (
    <section className="bts-station-panel" aria-label="Stacja">
      <label>
        Nazwa
        <input
          type="text"
          value={station.name}
          maxLength={MAX_NAME_LENGTH}
          onChange={(event) => update({ name: event.target.value })}
          onBlur={onBlur}
        />
      </label>
      <div className="bts-station-numbers">
        {FIELDS.map(({ field, label }) => (
          <label key={field}>
            {label}
            <input
              type="text"
              inputMode="decimal"
              aria-label={label}
              aria-invalid={messages[field] !== undefined}
              value={texts[field]}
              onChange={(event) => onNumber(field, event.target.value)}
              onBlur={onBlur}
            />
          </label>
        ))}
      </div>
      {shown.length > 0 ? (
        <p className="bts-error" role="alert">
          {shown.join(' ')}
        </p>
      ) : null}
      <label>
        Kolor
        <input type="color" aria-label="Kolor" value={station.color} onChange={(event) => update({ color: event.target.value })} onBlur={onBlur} />
      </label>
      <button type="button" className="danger" onClick={() => btsStore.getState().removeStation(station.id)}>
        Usuń
      </button>
    </section>
  );
}
