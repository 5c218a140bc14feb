import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { db } from '../model/localDatabase';
import { registerDataStore } from '../model/dataStores';
import { setSaveHandler } from '../model/saveBlob';
import { workspaceStore } from '../model/workspaceStore';
import { btsStore } from '../maps/btsStore';
import { mapsStore } from '../maps/mapsStore';
import { caseEventsStore } from '../registry/caseEventsStore';
import { linksStore } from '../registry/links/linksStore';
import { personsStore } from '../registry/personsStore';
import { placesStore } from '../registry/placesStore';
import { timelinesStore } from '../timelines/timelinesStore';
import { exportEverything } from './archiveExport';
import { LAST_BACKUP_KEY, LAST_CHANGE_KEY, needsBackup } from './backupState';
import { trackBackupChanges } from './trackBackupChanges';

const storage = new Map<string, string>();
let stop: () => void = () => undefined;
let ids: { caseId: string; boardId: string; mapId: string; timelineId: string; stationId: string };

/** Every store back to its unloaded state, then loaded from an empty database while tracked. */
async function loadTracked() {
  await Promise.all(db.tables.map((table) => table.clear()));
  workspaceStore.setState({ ready: false, cases: [], boards: {}, activeBoardId: null, toasts: [] });
  personsStore.setState({ ready: false, persons: {} });
  mapsStore.setState({ ready: false, maps: {} });
  btsStore.setState({ ready: false, stations: [] });
  timelinesStore.setState({ ready: false, timelines: {} });
  linksStore.setState({ ready: false, links: {} });
  placesStore.setState({ ready: false, places: {} });
  caseEventsStore.setState({ ready: false, events: {} });
  stop = trackBackupChanges(workspaceStore, personsStore, mapsStore, btsStore, timelinesStore, linksStore, placesStore, caseEventsStore);
  await Promise.all(
    [workspaceStore, personsStore, mapsStore, btsStore, timelinesStore, linksStore, placesStore, caseEventsStore].map((store) =>
      store.getState().init(),
    ),
  );
}

beforeEach(async () => {
  storage.clear();
  vi.stubGlobal('localStorage', {
    getItem: (key: string) => storage.get(key) ?? null,
    setItem: (key: string, value: string) => void storage.set(key, value),
  });
  await loadTracked();
  expect(needsBackup()).toBe(false);
  const workspace = workspaceStore.getState();
  const caseId = workspace.createCase('Sprawa');
  const boardId = workspace.createBoard(caseId, 'Tablica');
  workspace.openBoard(boardId);
  workspace.changeBoard((board) => ({ ...board, elements: [{ id: 'n', kind: 'note', x: 0, y: 0, width: 10, height: 10, rotation: 0, z: 0, text: '', font: 'caveat', color: '#fff' }] }));
  const mapId = mapsStore.getState().createMap(caseId);
  const timelineId = timelinesStore.getState().createTimeline(caseId);
  const stationId = btsStore.getState().addStation({ x: 10, y: 10 }) as string;
  ids = { caseId, boardId, mapId, timelineId, stationId };
  // Making the records counted; the rows below start with nothing pending.
  expect(needsBackup()).toBe(true);
  storage.clear();
});

afterEach(async () => {
  stop();
  await Promise.all([workspaceStore.getState().flushSaves(), mapsStore.getState().flush(), timelinesStore.getState().flush(), btsStore.getState().flush()]);
  vi.unstubAllGlobals();
  vi.useRealTimers();
});

describe('trackBackupChanges over the real stores', () => {
  it.each<[string, () => void, boolean]>([
    ['panning the board leaves the reminder off', () => workspaceStore.getState().setViewport({ x: 50, y: 20, scale: 2 }), false],
    ['changing a map view leaves it off', () => mapsStore.getState().setMapView(ids.mapId, { center: { x: 1, y: 2 }, zoom: 3 }), false],
    ['changing a timeline view leaves it off', () => timelinesStore.getState().setTimelineView(ids.timelineId, { start: 0, end: 3_600_000 }), false],
    ['changing only a board description leaves it off', () => workspaceStore.getState().setBoardDescription(ids.boardId, 'Opis'), false],
    ['a selection and a toast leave it off', () => {
      workspaceStore.getState().setSelection(['n']);
      workspaceStore.getState().toast('info', 'Cześć');
    }, false],
    ['moving a card turns it on', () => workspaceStore.getState().changeBoard((board) => ({ ...board, elements: board.elements.map((element) => (element.kind === 'connection' ? element : { ...element, x: element.x + 5 })) })), true],
    ['renaming a board turns it on', () => workspaceStore.getState().renameBoard(ids.boardId, 'Nowa nazwa'), true],
    ['changing a case status turns it on', () => workspaceStore.getState().updateCase(ids.caseId, { status: 'closed' }), true],
    ['adding a person turns it on', () => void personsStore.getState().createPerson({ firstName: 'Jan' }), true],
    ['moving a station turns it on', () => btsStore.getState().updateStation(ids.stationId, { center: { x: 99, y: 99 } }), true],
    ['renaming a map turns it on', () => mapsStore.getState().renameMap(ids.mapId, 'Port'), true],
    ['renaming a timeline turns it on', () => timelinesStore.getState().renameTimeline(ids.timelineId, 'Noc'), true],
    ['adding a case event turns it on', () => void caseEventsStore.getState().createEvent(ids.caseId, { title: 'Strzały' }), true],
    ['adding a place turns it on', () => void placesStore.getState().createPlace({ name: 'Port' }), true],
  ])('%s', (_, change, counted) => {
    change();
    expect(needsBackup()).toBe(counted);
  });

  it('never counts a store becoming ready, and stops counting once unsubscribed', async () => {
    stop();
    workspaceStore.getState().renameBoard(ids.boardId, 'Bez śledzenia');
    expect(needsBackup()).toBe(false);
  });
});

describe('the full backup and the reminder', () => {
  it('clears the reminder once saved, but not for a change made while the archive was being built', async () => {
    const names: string[] = [];
    setSaveHandler(async (_blob, name) => {
      names.push(name);
      return true;
    });
    vi.useFakeTimers({ toFake: ['Date'] });
    vi.setSystemTime(1_000_000);
    workspaceStore.getState().renameBoard(ids.boardId, 'Przed');
    expect(needsBackup()).toBe(true);
    vi.setSystemTime(2_000_000);
    expect(await exportEverything()).toBe(true);
    expect(storage.get(LAST_BACKUP_KEY)).toBe('2000000');
    expect(needsBackup()).toBe(false);

    // The flush before the archive is read is where the change lands, after the backup's start.
    const unregister = registerDataStore('places', {
      flush: async () => {
        vi.setSystemTime(3_000_050);
        workspaceStore.getState().renameBoard(ids.boardId, 'W trakcie');
      },
    });
    try {
      vi.setSystemTime(3_000_000);
      expect(await exportEverything()).toBe(true);
    } finally {
      unregister();
    }
    expect(storage.get(LAST_BACKUP_KEY)).toBe('3000000');
    expect(storage.get(LAST_CHANGE_KEY)).toBe('3000050');
    expect(needsBackup()).toBe(true);
    expect(names).toHaveLength(2);
  });

  it.each([
    ['cancelled', async () => false],
    ['failed', async () => Promise.reject(new Error('zapis nieudany'))],
  ])('a %s save leaves the last backup time unchanged', async (_, answer) => {
    vi.spyOn(console, 'warn').mockImplementation(() => undefined);
    storage.set(LAST_BACKUP_KEY, '500');
    workspaceStore.getState().renameBoard(ids.boardId, 'Zmiana');
    setSaveHandler(answer as () => Promise<boolean>);
    expect(await exportEverything()).toBe(false);
    expect(storage.get(LAST_BACKUP_KEY)).toBe('500');
    expect(needsBackup()).toBe(true);
  });
});
