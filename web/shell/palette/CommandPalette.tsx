import { useDeferredValue, useEffect, useId, useMemo, useRef, useState, type KeyboardEvent, type MouseEvent } from 'react';
import { backdropPress } from '../../ui/backdropPress';
import { getCommands } from '../commandList';
import { ICON_SIZE_LIST, ICONS } from '../../ui/icons';
import { useFocusTrap } from '../../ui/useFocusTrap';
import { buildSearchIndex } from './buildSearchIndex';
import type { OpenResultOptions } from './openSearchResult';
import { closePalette } from '../../ui/paletteStore';
import { choosePaletteResult, flatResults, resultForEnter, shownGroups } from './paletteResults';
import { resultIcon } from './resultIcon';
import { searchSnapshot } from './searchSnapshot';

export const QUERY_MAX_LENGTH = 200;
export const NO_RESULTS_TEXT = 'Brak wyników.';
export const START_TEXT = 'Wpisz, aby znaleźć quovra, dokumenty, osoby, miejsca, wydarzenia, elementy tablic lub polecenia.';
export const FOOTER_TEXT =
  '↑ ↓ wybór · Enter otwórz · Shift+Enter wstaw kartę na tablicę · Ctrl+Enter w nowej karcie · Esc zamknij';

function modifiers(event: KeyboardEvent | MouseEvent): OpenResultOptions {
  return { shift: event.shiftKey, newTab: event.ctrlKey || event.metaKey };
}

/**
 * The search box. Each opening mounts a fresh palette, which builds its index
 * once; the results follow a deferred copy of the query so typing stays quick.
 */
export function CommandPalette() {
  const dialogRef = useRef<HTMLDivElement | null>(null);
  const inputRef = useRef<HTMLInputElement | null>(null);
  const ids = useId();
  const listId = `${ids}list`;
  const rowId = (position: number) => `${ids}row-${position}`;
  useFocusTrap(dialogRef);

  const index = useMemo(() => buildSearchIndex(searchSnapshot()), []);
  const commands = useMemo(() => getCommands(), []);
  const backdrop = useMemo(() => backdropPress(closePalette), []);
  const [query, setQuery] = useState('');
  const deferredQuery = useDeferredValue(query);
  const [active, setActive] = useState(0);

  const groups = useMemo(() => shownGroups(deferredQuery, index), [deferredQuery, index]);
  const flat = useMemo(() => flatResults(groups), [groups]);
  const activePosition = Math.max(0, Math.min(active, flat.length - 1));

  useEffect(() => {
    inputRef.current?.focus();
    const onKeyDown = (event: globalThis.KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      event.stopPropagation();
      closePalette();
    };
    document.addEventListener('keydown', onKeyDown, true);
    return () => document.removeEventListener('keydown', onKeyDown, true);
  }, []);

  useEffect(() => {
    if (flat.length === 0) return;
    document.getElementById(`${ids}row-${activePosition}`)?.scrollIntoView?.({ block: 'nearest' });
  }, [ids, activePosition, flat]);

  const onInputKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.nativeEvent.isComposing) return;
    if (event.key === 'ArrowDown' || event.key === 'ArrowUp') {
      event.preventDefault();
      if (flat.length === 0) return;
      const step = event.key === 'ArrowDown' ? 1 : -1;
      setActive((activePosition + step + flat.length) % flat.length);
    } else if (event.key === 'Enter') {
      event.preventDefault();
      choosePaletteResult(resultForEnter(query, deferredQuery, flat, activePosition, index), modifiers(event));
    }
  };

  let position = -1;
  return (
    <div className="modal-backdrop cmdk-backdrop" {...backdrop}>
      <div ref={dialogRef} className="modal cmdk" role="dialog" aria-modal="true" aria-label="Szukaj">
        <div className="cmdk-field">
          <ICONS.search size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" />
          <input
            ref={inputRef}
            type="text"
            role="combobox"
            maxLength={QUERY_MAX_LENGTH}
            aria-label="Szukaj quovr, osób, miejsc i poleceń"
            placeholder="Szukaj quovr, osób, miejsc, poleceń…"
            aria-expanded={flat.length > 0}
            aria-controls={listId}
            aria-activedescendant={flat.length > 0 ? rowId(activePosition) : undefined}
            aria-autocomplete="list"
            value={query}
            onChange={(event) => {
              setQuery(event.target.value);
              setActive(0);
            }}
            onKeyDown={onInputKeyDown}
          />
        </div>
        <div className="cmdk-list" role="listbox" id={listId} aria-label="Wyniki">
          {groups.map((group) => (
            <div key={group.group} className="cmdk-group" role="group" aria-label={group.group}>
              <div className="cmdk-group-title" aria-hidden="true">
                {group.group}
              </div>
              {group.results.map((result) => {
                position += 1;
                const at = position;
                const Icon = ICONS[resultIcon(result, commands)];
                const isActive = at === activePosition;
                return (
                  <div
                    key={`${result.kind}:${result.id}`}
                    id={rowId(at)}
                    role="option"
                    aria-selected={isActive}
                    className={isActive ? 'cmdk-item is-active' : 'cmdk-item'}
                    onMouseMove={() => {
                      if (!isActive) setActive(at);
                    }}
                    onMouseDown={(event) => event.preventDefault()}
                    onClick={(event) => choosePaletteResult(result, modifiers(event))}
                  >
                    <Icon size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" />
                    <span className="cmdk-label">{result.label}</span>
                    {result.sub !== undefined ? <span className="cmdk-sub">{result.sub}</span> : null}
                    {result.keys !== undefined ? <kbd className="cmdk-keys">{result.keys}</kbd> : null}
                  </div>
                );
              })}
            </div>
          ))}
        </div>
        {flat.length === 0 ? (
          <div className="cmdk-empty" role="status">
            {query.trim() !== '' ? NO_RESULTS_TEXT : START_TEXT}
          </div>
        ) : null}
        <div className="cmdk-foot" aria-hidden="true">
          {FOOTER_TEXT}
        </div>
      </div>
    </div>
  );
}
