// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

const runStartup = vi.fn(() => Promise.resolve());
const workspaceFlush = vi.fn(() => Promise.resolve());
const dataFlush = vi.fn(() => Promise.resolve());

vi.mock('../model/startup', () => ({ runStartup }));
vi.mock('../registry/personsStore', () => ({ personsStore: { name: 'persons' } }));
vi.mock('../registry/placesStore', () => ({ placesStore: { name: 'places' } }));
vi.mock('../registry/caseEventsStore', () => ({ caseEventsStore: { name: 'events' } }));
vi.mock('../timelines/timelineRegistrations', () => ({}));
vi.mock('../registry/mapRegistrations', () => ({}));
vi.mock('../model/activityLog', () => ({ loadActivityLog: () => Promise.resolve() }));
vi.mock('../model/dataStores', () => ({ flushDataStores: dataFlush }));
vi.mock('../registry/links/focusHighlight', () => ({ startFocusHighlight: () => () => {} }));
vi.mock('../registry/links/linksStore', () => ({ linksStore: { name: 'links' } }));
vi.mock('../registry/links/wireDocLinkCleanup', () => ({ startDocLinkCleanup: () => () => {} }));
const stopMentionRenames = vi.fn();
vi.mock('../registry/mentions/mentionRenames', () => ({ startMentionRenames: () => stopMentionRenames }));
const removeShortcuts = vi.fn();
const installGlobalShortcuts = vi.fn(() => removeShortcuts);
vi.mock('./keys/installGlobalShortcuts', () => ({ installGlobalShortcuts }));
const stopTracking = vi.fn();
const trackBackupChanges = vi.fn(() => stopTracking);
vi.mock('../exchange/trackBackupChanges', () => ({ trackBackupChanges }));
const removeUnloadGuard = vi.fn();
vi.mock('../exchange/backupUnloadGuard', () => ({ installBackupUnloadGuard: () => removeUnloadGuard }));
vi.mock('../maps/btsStore', () => ({ btsStore: { name: 'bts' } }));
vi.mock('../maps/mapsStore', () => ({ mapsStore: { name: 'maps' } }));
vi.mock('../timelines/timelinesStore', () => ({ timelinesStore: { name: 'timelines' } }));
vi.mock('../model/workspaceStore', () => ({ workspaceStore: { name: 'workspace', getState: () => ({ flushSaves: workspaceFlush }) } }));

const { startApp } = await import('./appStartup');

afterEach(() => vi.clearAllMocks());

describe('startApp', () => {
  it('runs the start-up load once per application root, even when the steps run again', () => {
    const handle = { loadStarted: false };
    const stop = startApp(handle);
    stop();
    startApp(handle)();
    expect(runStartup).toHaveBeenCalledOnce();
    startApp({ loadStarted: false })();
    expect(runStartup).toHaveBeenCalledTimes(2);
  });

  it('flushes the workspace and every registered data store when the page hides, until stopped', () => {
    const stop = startApp({ loadStarted: false });
    window.dispatchEvent(new Event('pagehide'));
    expect(workspaceFlush).toHaveBeenCalledOnce();
    expect(dataFlush).toHaveBeenCalledOnce();
    stop();
    window.dispatchEvent(new Event('pagehide'));
    expect(workspaceFlush).toHaveBeenCalledOnce();
  });

  it('installs the window key and paste handlers and removes them with the other steps', () => {
    const stop = startApp({ loadStarted: false });
    expect(installGlobalShortcuts).toHaveBeenCalledOnce();
    expect(removeShortcuts).not.toHaveBeenCalled();
    stop();
    expect(removeShortcuts).toHaveBeenCalledOnce();
  });

  it('starts the mention renames and stops them with the other steps', () => {
    const stop = startApp({ loadStarted: false });
    expect(stopMentionRenames).not.toHaveBeenCalled();
    stop();
    expect(stopMentionRenames).toHaveBeenCalledOnce();
  });

  it('tracks changes of the eight data stores in the order of their load and guards leaving the page, both undone with the other steps', () => {
    const stop = startApp({ loadStarted: false });
    expect((trackBackupChanges.mock.calls[0] as unknown as { name: string }[]).map((store) => store.name)).toEqual([
      'workspace',
      'persons',
      'maps',
      'bts',
      'timelines',
      'links',
      'places',
      'events',
    ]);
    stop();
    expect(stopTracking).toHaveBeenCalledOnce();
    expect(removeUnloadGuard).toHaveBeenCalledOnce();
  });
});
