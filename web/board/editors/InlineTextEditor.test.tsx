// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { newPerson } from '../../model/recordFactories';
import { personsStore } from '../../registry/personsStore';
import { placesStore } from '../../registry/placesStore';
import { byId } from '../../registry/registryStoreKit';
import { InlineTextEditor, type InlineTextEditorProps } from './InlineTextEditor';

function setup(props: Partial<InlineTextEditorProps> = {}) {
  const onCommit = vi.fn();
  const onClose = vi.fn();
  const windowKeys = vi.fn();
  window.addEventListener('keydown', windowKeys);
  const view = render(
    <InlineTextEditor
      initial="Stary tekst"
      commitsOnEnter={(event) => event.ctrlKey}
      onCommit={onCommit}
      onClose={onClose}
      {...props}
    />,
  );
  const area = screen.getByRole('textbox', { name: 'Edycja tekstu' }) as HTMLTextAreaElement;
  const type = (text: string) => fireEvent.change(area, { target: { value: text } });
  const key = (name: string, init: Record<string, unknown> = {}) => fireEvent.keyDown(area, { key: name, ...init });
  cleanups.push(() => window.removeEventListener('keydown', windowKeys));
  return { area, type, key, onCommit, onClose, windowKeys, view };
}

let cleanups: Array<() => void> = [];

beforeEach(() => {
  personsStore.setState({ persons: byId([newPerson({ id: 'jk', firstName: 'Jan', lastName: 'Kowalski' })]) });
  placesStore.setState({ places: {} });
});

afterEach(() => {
  cleanup();
  cleanups.forEach((run) => run());
  cleanups = [];
});

describe('InlineTextEditor', () => {
  it('opens focused with the caret at the end, or with all selected', () => {
    const { area } = setup();
    expect(document.activeElement).toBe(area);
    expect([area.selectionStart, area.selectionEnd]).toEqual([11, 11]);
    expect(area.className).toBe('text-editor');
    expect(area.maxLength).toBe(20000);
    cleanup();
    const selected = setup({ selectAll: true }).area;
    expect([selected.selectionStart, selected.selectionEnd]).toEqual([0, 11]);
  });

  it.each<{
    name: string;
    props?: Partial<InlineTextEditorProps>;
    act: (view: ReturnType<typeof setup>) => void;
    commits: boolean;
    closes: boolean;
  }>([
    { name: 'Escape', act: (v) => v.key('Escape'), commits: false, closes: true },
    { name: 'Escape where it commits', props: { escapeCommits: true }, act: (v) => v.key('Escape'), commits: true, closes: true },
    { name: 'Enter the caller refuses', act: (v) => v.key('Enter'), commits: false, closes: false },
    { name: 'Enter the caller accepts', act: (v) => v.key('Enter', { ctrlKey: true }), commits: true, closes: true },
    { name: 'leaving it', act: (v) => fireEvent.blur(v.area), commits: true, closes: true },
    { name: 'its source going away', act: (v) => v.view.unmount(), commits: true, closes: true },
  ])('after typing, $name (commits: $commits)', ({ props, act, commits, closes }) => {
    const view = setup(props);
    view.type('Nowy tekst');
    act(view);
    if (commits) expect(view.onCommit).toHaveBeenCalledWith('Nowy tekst', { mentions: [], places: [] });
    else expect(view.onCommit).not.toHaveBeenCalled();
    expect(view.onClose).toHaveBeenCalledTimes(closes ? 1 : 0);
  });

  it('ends once: a blur and an unmount after Enter commit nothing more', () => {
    const view = setup();
    view.type('Nowy');
    view.key('Enter', { ctrlKey: true });
    fireEvent.blur(view.area);
    view.view.unmount();
    expect(view.onCommit).toHaveBeenCalledOnce();
    expect(view.onClose).toHaveBeenCalledOnce();
  });

  it('closes without a commit when nothing changed', () => {
    const view = setup({ initial: 'Bez zmian @Jan Kowalski', refs: { mentions: ['jk'] } });
    fireEvent.blur(view.area);
    expect(view.onCommit).not.toHaveBeenCalled();
    expect(view.onClose).toHaveBeenCalledOnce();
  });

  it('commits an unchanged text whose mention lists differ from the stored ones', () => {
    const view = setup({ initial: 'Spotkanie z @Jan Kowalski', refs: { mentions: [], places: [] } });
    fireEvent.blur(view.area);
    expect(view.onCommit).toHaveBeenCalledWith('Spotkanie z @Jan Kowalski', { mentions: ['jk'], places: [] });
  });

  it('counts mentions found in the note', () => {
    const view = setup({ note: 'patrz @Jan Kowalski' });
    view.type('Inny');
    fireEvent.blur(view.area);
    expect(view.onCommit).toHaveBeenCalledWith('Inny', { mentions: ['jk'], places: [] });
  });

  it('keeps its keys from the page', () => {
    const view = setup();
    view.key('z', { ctrlKey: true });
    view.key('Delete');
    view.key('Escape');
    expect(view.windowKeys).not.toHaveBeenCalled();
  });
});
