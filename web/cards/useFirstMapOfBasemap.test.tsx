// @vitest-environment jsdom
import { act, cleanup, renderHook } from '@testing-library/react';
import { afterEach, describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import type { BasemapId, MapDocument } from '../model/registryRecords';
import { newMap } from '../model/recordFactories';
import { registerDocStore } from '../model/docStores';
import { firstMapOfBasemap, useFirstMapOfBasemap } from './useFirstMapOfBasemap';

const stops: (() => void)[] = [];
afterEach(() => {
  cleanup();
  while (stops.length > 0) stops.pop()!();
});

const map = (id: string, caseId: string, basemap: BasemapId, createdAt: number): MapDocument => ({
  ...newMap(caseId),
  id,
  basemap,
  createdAt,
});

const MAPS = {
  late: map('late', 'A', 'main', 300),
  early: map('early', 'A', 'main', 100),
  island: map('island', 'A', 'cayo', 50),
  other: map('other', 'B', 'main', 10),
};

describe('firstMapOfBasemap', () => {
  it.each([
    ['the oldest map of the case on the basemap', 'main', 'A', 'early'],
    ['another basemap', 'cayo', 'A', 'island'],
    ['any case when the case is undefined', 'main', undefined, 'other'],
    ['none in a case without such a map', 'cayo', 'B', null],
    ['none without a basemap', null, 'A', null],
  ] as [string, BasemapId | null, string | undefined, string | null][])('%s', (_name, basemap, caseId, expected) => {
    expect(firstMapOfBasemap(MAPS, basemap, caseId)?.id ?? null).toBe(expected);
  });
});

describe('useFirstMapOfBasemap', () => {
  it('finds no map until the maps store registers, then follows it', () => {
    const { result } = renderHook(() => useFirstMapOfBasemap('main', 'A'));
    expect(result.current).toBeNull();

    const maps = createStore(() => ({ maps: { late: MAPS.late } as Record<string, MapDocument> }));
    act(() => void stops.push(registerDocStore('maps', maps)));
    expect(result.current?.id).toBe('late');

    act(() => maps.setState({ maps: { late: MAPS.late, early: MAPS.early } }));
    expect(result.current?.id).toBe('early');
  });
});
