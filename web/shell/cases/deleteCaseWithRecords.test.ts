import { describe, expect, it, vi } from 'vitest';
import { libraryStore } from '../../media/libraryStore';
import type { ImageRecord } from '../../model/registryRecords';
import { deleteCaseWithRecords, pageServices, type CaseDeletionServices } from './deleteCaseWithRecords';

/** Services whose steps resolve only after a few turns, logging when each starts and ends. */
function lateServices(log: string[], withDocs = true): CaseDeletionServices {
  const late = <T>(name: string, value: T) =>
    vi.fn(async () => {
      log.push(`${name}:start`);
      for (let i = 0; i < 5; i += 1) await new Promise((resolve) => setTimeout(resolve, 0));
      log.push(`${name}:end`);
      return value;
    });
  return {
    clearElementClipboard: vi.fn(() => void log.push('clipboard')),
    ...(withDocs ? { removeCaseMaps: late('maps', undefined), removeCaseTimelines: late('timelines', undefined) } : {}),
    removeCaseLinks: late('links', undefined),
    removeCaseEvents: late('events', undefined),
    deleteCase: late('case', ['img1', 'img2']),
    releaseImages: vi.fn((ids: readonly string[]) => void log.push(`release:${ids.join(',')}`)),
  };
}

describe('deleteCaseWithRecords', () => {
  it('asks with the case name, then removes each kind of record in turn, the case last', async () => {
    const log: string[] = [];
    const confirm = vi.fn(async () => true);
    const deleted = await deleteCaseWithRecords({ id: 'c1', name: 'Napad' }, confirm, lateServices(log));
    expect(deleted).toBe(true);
    expect(confirm).toHaveBeenCalledWith('Usunąć „Napad”? Tej operacji nie można cofnąć.');
    expect(log).toEqual([
      'clipboard',
      'maps:start',
      'maps:end',
      'timelines:start',
      'timelines:end',
      'links:start',
      'links:end',
      'events:start',
      'events:end',
      'case:start',
      'case:end',
      'release:img1,img2',
    ]);
  });

  it('works without the maps and timelines stores', async () => {
    const log: string[] = [];
    await deleteCaseWithRecords({ id: 'c1', name: 'Napad' }, async () => true, lateServices(log, false));
    expect(log.filter((entry) => entry.endsWith(':start'))).toEqual(['links:start', 'events:start', 'case:start']);
  });

  it('a declined prompt removes nothing', async () => {
    const log: string[] = [];
    const services = lateServices(log);
    expect(await deleteCaseWithRecords({ id: 'c1', name: 'Napad' }, async () => false, services)).toBe(false);
    expect(log).toEqual([]);
    expect(services.deleteCase).not.toHaveBeenCalled();
  });

  it('a failing step stops before the case is deleted', async () => {
    const log: string[] = [];
    const services = { ...lateServices(log), removeCaseLinks: vi.fn(async () => Promise.reject(new Error('db'))) };
    await expect(deleteCaseWithRecords({ id: 'c1', name: 'Napad' }, async () => true, services)).rejects.toThrow('db');
    expect(services.removeCaseEvents).not.toHaveBeenCalled();
    expect(services.deleteCase).not.toHaveBeenCalled();
  });

  it('the page drops the deleted case\'s images from the library\'s list and has it reloaded', async () => {
    const image = (id: string) => ({ id, caseId: 'c1', name: `${id}.png` }) as ImageRecord;
    libraryStore.setState({ images: [image('img1'), image('kept'), image('img2')] });
    const version = libraryStore.getState().version;
    const services = { ...lateServices([]), releaseImages: pageServices().releaseImages };
    await deleteCaseWithRecords({ id: 'c1', name: 'Napad' }, async () => true, services);
    expect(libraryStore.getState().images.map((i) => i.id)).toEqual(['kept']);
    expect(libraryStore.getState().version).toBe(version + 1);
  });
});
