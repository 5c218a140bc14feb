// @vitest-environment jsdom
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import {
  chronicleRowSelectionStore,
  getChronicleRowSelection,
  getHoveredChronicleRow,
  isMenuFromPointer,
  setHoveredChronicleRow,
  setMenuFromPointer,
  toggleChronicleRow,
  useChronicleRowSelection,
} from './chronicleRowSelection';

beforeEach(() => chronicleRowSelectionStore.setState({}, true));
afterEach(cleanup);

describe('chronicle row selection', () => {
  it('selects a row alone, adds and removes rows with multi, per card', () => {
    const steps: [string, string, boolean, string[]][] = [
      ['c1', 'e:a', false, ['e:a']],
      ['c1', 'e:b', true, ['e:a', 'e:b']],
      ['c1', 't:t:x', true, ['e:a', 'e:b', 't:t:x']],
      ['c1', 'e:a', true, ['e:b', 't:t:x']],
      ['c1', 'e:c', false, ['e:c']],
      ['c1', 'e:c', true, []],
    ];
    for (const [card, key, multi, expected] of steps) {
      toggleChronicleRow(card, key, multi);
      expect(getChronicleRowSelection(card)).toEqual(expected);
    }
    toggleChronicleRow('c2', 'e:z', false);
    expect(getChronicleRowSelection('c2')).toEqual(['e:z']);
    expect(getChronicleRowSelection('c1')).toEqual([]);
  });

  it('shares one empty list for cards without a selection, also for inherited names', () => {
    expect(getChronicleRowSelection('nobody')).toBe(getChronicleRowSelection('toString'));
    expect(getChronicleRowSelection('toString')).toEqual([]);
  });

  it('re-renders a card only when its own selection changes', () => {
    let renders = 0;
    const { result } = renderHook(() => {
      renders++;
      return useChronicleRowSelection('c1');
    });
    expect(result.current).toEqual([]);
    act(() => toggleChronicleRow('c2', 'e:z', false));
    expect(renders).toBe(1);
    act(() => toggleChronicleRow('c1', 'e:a', false));
    expect(result.current).toEqual(['e:a']);
    act(() => toggleChronicleRow('c1', 'e:a', false));
    expect(renders).toBe(2);
  });
});

describe('hovered row and menu origin', () => {
  it('keeps one page-wide value of each', () => {
    expect(isMenuFromPointer()).toBe(true);
    setHoveredChronicleRow({ elId: 'c1', key: 'e:a', eventId: 'a' });
    expect(getHoveredChronicleRow()).toEqual({ elId: 'c1', key: 'e:a', eventId: 'a' });
    setHoveredChronicleRow(null);
    expect(getHoveredChronicleRow()).toBeNull();
    setMenuFromPointer(false);
    expect(isMenuFromPointer()).toBe(false);
    setMenuFromPointer(true);
  });
});
