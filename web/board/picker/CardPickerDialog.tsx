// The registry picker: search the persons or places, pick one to put its card
// on the board (or to link it), or make a new one from the query.
import { useId, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent } from 'react';
import { createPortal } from 'react-dom';
import { useStore } from 'zustand';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { insertLibraryPerson, insertLibraryPlace } from '../../registry/libraryInsert';
import { closeRegistryPicker, registryPickerStore, type RegistryPickerKind } from '../../registry/fields/registryPickerStore';
import { personsStore } from '../../registry/personsStore';
import { placesStore } from '../../registry/placesStore';
import { backdropPress } from '../../ui/backdropPress';
import { viewportCenter } from '../../model/stageSize';
import { useEscapeCloses } from '../../ui/useEscapeCloses';
import { useFocusTrap } from '../../ui/useFocusTrap';
import { linkPersonPlace } from '../linkedCards';
import { createRecordFromQuery } from './createRecordFromQuery';
import { filterRows, MAX_PICKER_ROWS_SHOWN, personRows, placeRows } from './pickerRows';

const TEXTS = {
  person: {
    title: 'Wstaw osobę',
    linkTitle: 'Powiąż z osobą',
    search: 'Szukaj osoby',
    list: 'Osoby',
    none: 'Brak osób w kartotece.',
    create: '+ Nowa osoba',
  },
  place: {
    title: 'Wstaw miejsce',
    linkTitle: 'Powiąż z miejscem',
    search: 'Szukaj miejsca',
    list: 'Miejsca',
    none: 'Brak miejsc w rejestrze.',
    create: '+ Nowe miejsce',
  },
} as const;

export interface CardPickerDialogProps {
  kind: RegistryPickerKind;
  linkTo?: string;
}

function pickRow(kind: RegistryPickerKind, id: string, linkTo: string | undefined): void {
  if (linkTo !== undefined) {
    if (linkPersonPlace(kind, id, linkTo)) closeRegistryPicker();
    return;
  }
  const { boards, activeBoardId } = workspaceStore.getState();
  const board = getOwn(boards, activeBoardId);
  if (!board) return;
  const point = registryPickerStore.getState().at ?? viewportCenter(board.viewport);
  const inserted = kind === 'person' ? insertLibraryPerson(id, point) : insertLibraryPlace(id, point);
  if (inserted) closeRegistryPicker();
}

export function CardPickerDialog({ kind, linkTo }: CardPickerDialogProps) {
  const texts = TEXTS[kind];
  const title = linkTo !== undefined ? texts.linkTitle : texts.title;
  const persons = useStore(personsStore, (s) => s.persons);
  const places = useStore(placesStore, (s) => s.places);
  const rows = useMemo(() => (kind === 'person' ? personRows(persons) : placeRows(places)), [kind, persons, places]);
  const [query, setQuery] = useState('');
  const [active, setActive] = useState(0);
  const { listed, count } = useMemo(() => filterRows(rows, query), [rows, query]);
  const activeIndex = Math.min(active, listed.length - 1);
  const dialog = useRef<HTMLDivElement | null>(null);
  const list = useRef<HTMLUListElement | null>(null);
  const listId = useId();
  const optionId = (index: number) => `${listId}-${index}`;
  useFocusTrap(dialog);

  useEscapeCloses(dialog, closeRegistryPicker);

  useLayoutEffect(() => {
    list.current?.querySelector('.is-active')?.scrollIntoView?.({ block: 'nearest' });
  }, [activeIndex, query]);

  const onKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (listed.length === 0) return;
      const step = event.key === 'ArrowDown' ? 1 : -1;
      setActive((activeIndex + step + listed.length) % listed.length);
    }
  };

  const onSearchKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key !== 'Enter' || event.nativeEvent.isComposing) return;
    event.preventDefault();
    if (listed.length > 0) pickRow(kind, listed[activeIndex].id, linkTo);
    else if (query.trim() !== '') createRecordFromQuery(kind, query);
  };

  const backdrop = backdropPress(closeRegistryPicker);
  const emptyText = rows.length === 0 ? texts.none : `Brak wyników — Enter albo „${texts.create}” utworzy nowy wpis.`;

  return createPortal(
    <div className="modal-backdrop" {...backdrop}>
      <div
        ref={dialog}
        className="modal registry-picker"
        role="dialog"
        aria-modal="true"
        aria-label={title}
        onKeyDown={onKeyDown}
      >
        <h2>{title}</h2>
        <input
          type="search"
          role="combobox"
          aria-label={texts.search}
          aria-expanded={listed.length > 0}
          aria-controls={listId}
          aria-activedescendant={listed.length > 0 ? optionId(activeIndex) : undefined}
          placeholder="Szukaj…"
          autoComplete="off"
          autoFocus
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            setActive(0);
          }}
          onKeyDown={onSearchKeyDown}
        />
        <ul ref={list} id={listId} className="registry-list" role="listbox" aria-label={texts.list}>
          {listed.map((row, index) => (
            <li
              key={row.id}
              id={optionId(index)}
              role="option"
              aria-selected={index === activeIndex}
              className={index === activeIndex ? 'is-active' : undefined}
              onMouseEnter={() => setActive(index)}
              onClick={() => pickRow(kind, row.id, linkTo)}
            >
              <span className="registry-name">{row.text}</span>
              {row.small !== '' && <small>{row.small}</small>}
            </li>
          ))}
        </ul>
        {listed.length === 0 && <p className="pe-empty">{emptyText}</p>}
        {count > listed.length && (
          <p className="registry-more">{`Pokazano ${MAX_PICKER_ROWS_SHOWN} z ${count}`}</p>
        )}
        <div className="modal-actions">
          <button type="button" onClick={() => createRecordFromQuery(kind, query)}>
            {texts.create}
          </button>
          <button type="button" onClick={closeRegistryPicker}>
            Zamknij
          </button>
        </div>
      </div>
    </div>,
    document.body,
  );
}
