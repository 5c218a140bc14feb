import { beforeEach, describe, expect, it } from 'vitest';
import { createStore } from 'zustand/vanilla';
import { newPerson } from '../../model/recordFactories';
import type { MapDocument } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { registerDocStore } from '../../model/docStores';
import { byId, mapDoc } from '../links/linkFixtures';
import { personsStore } from '../personsStore';
import { currentRegistryDocs } from './useRegistryDocs';

beforeEach(() => {
  workspaceStore.setState({ selection: [] });
});

describe('currentRegistryDocs', () => {
  it('stays the same object until one of its five record maps changes', () => {
    const first = currentRegistryDocs();
    expect(currentRegistryDocs()).toBe(first);
    workspaceStore.setState({ selection: ['x'] });
    expect(currentRegistryDocs()).toBe(first);

    personsStore.setState({ persons: byId(newPerson({ id: 'p' })) });
    const second = currentRegistryDocs();
    expect(second).not.toBe(first);
    expect(second.persons.p.id).toBe('p');
    expect(currentRegistryDocs()).toBe(second);

    const stop = registerDocStore('maps', createStore(() => ({ maps: byId(mapDoc('m', 'A')) as Record<string, MapDocument> })));
    try {
      const third = currentRegistryDocs();
      expect(third).not.toBe(second);
      expect(Object.keys(third.maps)).toEqual(['m']);
      expect(third.boards).toBe(second.boards);
    } finally {
      stop();
    }
  });
});
