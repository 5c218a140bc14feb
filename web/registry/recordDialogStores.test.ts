import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import {
  closeEventEditor,
  closePersonDialog,
  closePlaceDialog,
  eventEditorStore,
  openEventEditor,
  openPersonDialog,
  openPlaceDialog,
  personDialogStore,
  placeDialogStore,
} from './recordDialogStores';
import { followMentionDialogs } from './mentions/mentionDialogs';
import { installRecordDialogs } from './recordDialogStores';

installRecordDialogs();

const dialogs = [
  ['person', personDialogStore, openPersonDialog, closePersonDialog],
  ['place', placeDialogStore, openPlaceDialog, closePlaceDialog],
  ['event', eventEditorStore, openEventEditor, closeEventEditor],
] as const;

let stop: (() => void) | null = null;

beforeEach(() => {
  closePersonDialog();
  closePlaceDialog();
  closeEventEditor();
});

afterEach(() => {
  stop?.();
  stop = null;
});

describe.each(dialogs)('the %s dialog store', (_, store, open, close) => {
  it('opens, switches with the new fresh mark, and closes', () => {
    expect(store.getState()).toEqual({ openId: null, fresh: null });
    const onCancel = vi.fn();
    const draft = { onCancel };
    open('a', draft);
    expect(store.getState()).toEqual({ openId: 'a', fresh: draft });
    expect(store.getState().fresh?.onCancel).toBe(onCancel);
    open('b');
    expect(store.getState()).toEqual({ openId: 'b', fresh: null });
    open('c', {});
    expect(store.getState()).toEqual({ openId: 'c', fresh: {} });
    close();
    expect(store.getState()).toEqual({ openId: null, fresh: null });
    expect(onCancel).not.toHaveBeenCalled();
  });

  it('leaves the other two dialogs as they are', () => {
    open('x');
    for (const [, other] of dialogs) if (other !== store) expect(other.getState().openId).toBeNull();
  });
});

describe('leaving a record dialog', () => {
  it('applies mention renames when a person or place dialog closes or switches, never on opening or for events', () => {
    const left = vi.fn();
    stop = followMentionDialogs(left);
    const steps: [() => void, number][] = [
      [() => openPersonDialog('jan'), 0],
      [() => openPersonDialog('jan', {}), 0],
      [() => openPersonDialog('anna'), 1],
      [() => closePersonDialog(), 2],
      [() => closePersonDialog(), 2],
      [() => openPlaceDialog('bar'), 2],
      [() => openPlaceDialog('pub'), 3],
      [() => closePlaceDialog(), 4],
      [() => openEventEditor('e1'), 4],
      [() => openEventEditor('e2'), 4],
      [() => closeEventEditor(), 4],
    ];
    for (const [step, calls] of steps) {
      step();
      expect(left).toHaveBeenCalledTimes(calls);
    }
    stop();
    stop = null;
    openPersonDialog('ola');
    closePersonDialog();
    expect(left).toHaveBeenCalledTimes(4);
  });
});
