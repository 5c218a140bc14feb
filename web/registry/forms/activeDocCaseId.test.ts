// @vitest-environment jsdom
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { activeDocumentStore, type DocRef } from '../../model/activeDocumentStore';
import { workspaceStore } from '../../model/workspaceStore';
import { resetPaletteStores } from '../../shell/palette/paletteFixtures';
import { registerDocStore } from '../../model/docStores';
import { mapDoc, timelineDoc } from '../links/linkFixtures';
import { activeDocCaseId } from './activeDocCaseId';

let stops: (() => void)[] = [];
let boardId: string;

beforeEach(() => {
  resetPaletteStores();
  const caseId = workspaceStore.getState().createCase('Tablice');
  boardId = workspaceStore.getState().createBoard(caseId, 'Tablica');
  const still = () => () => {};
  stops.push(registerDocStore('maps', { getState: () => ({ maps: { m: mapDoc('m', 'map-case') } }), subscribe: still }));
  stops.push(
    registerDocStore('timelines', { getState: () => ({ timelines: { t: timelineDoc('t', 'timeline-case') } }), subscribe: still }),
  );
});

afterEach(() => {
  stops.forEach((stop) => stop());
  stops = [];
});

describe('the case of the active document', () => {
  it.each<{ what: string; board: 'known' | 'unknown' | null; doc: DocRef | null; expected: string | null }>([
    { what: 'an active board', board: 'known', doc: { kind: 'map', id: 'm' }, expected: 'board' },
    { what: 'an active board that is unknown', board: 'unknown', doc: { kind: 'map', id: 'm' }, expected: null },
    { what: 'an open map', board: null, doc: { kind: 'map', id: 'm' }, expected: 'map-case' },
    { what: 'an open timeline', board: null, doc: { kind: 'timeline', id: 't' }, expected: 'timeline-case' },
    { what: 'a map that is gone', board: null, doc: { kind: 'map', id: 'gone' }, expected: null },
    { what: 'nothing open', board: null, doc: null, expected: null },
  ])('with $what', ({ board, doc, expected }) => {
    workspaceStore.setState({ activeBoardId: board === 'known' ? boardId : board === 'unknown' ? 'gone' : null });
    activeDocumentStore.setState({ doc });
    const boardCase = workspaceStore.getState().boards[boardId].caseId;
    expect(activeDocCaseId()).toBe(expected === 'board' ? boardCase : expected);
  });
});
