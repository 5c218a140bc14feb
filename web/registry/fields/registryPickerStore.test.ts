import { beforeEach, describe, expect, it } from 'vitest';
import { closeRegistryPicker, openRegistryPicker, openRegistryPickerToLink, registryPickerStore } from './registryPickerStore';

describe('registryPickerStore', () => {
  beforeEach(() => closeRegistryPicker());

  it('holds at most one of the link target and the point, each opening replacing the last', () => {
    const state = () => registryPickerStore.getState();
    openRegistryPicker('person', { x: 5, y: 6 });
    expect(state()).toEqual({ kind: 'person', at: { x: 5, y: 6 } });
    openRegistryPickerToLink('place', 'person-1');
    expect(state()).toEqual({ kind: 'place', linkTo: 'person-1' });
    openRegistryPicker('place');
    expect(state()).toEqual({ kind: 'place' });
    closeRegistryPicker();
    expect(state()).toEqual({ kind: null });
  });
});
