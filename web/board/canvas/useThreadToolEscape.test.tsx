// @vitest-environment jsdom
import { act, cleanup, fireEvent, render } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { useWorkspace, workspaceStore } from '../../model/workspaceStore';
import { setThreadStart, setThreadStartEnd, threadStartStore } from '../../threads/threadStartStore';
import { useThreadToolEscape } from './useThreadToolEscape';

function Probe() {
  const tool = useWorkspace((s) => s.tool);
  useThreadToolEscape(tool, setThreadStart);
  return null;
}

beforeEach(() => {
  workspaceStore.setState({ tool: 'connection' });
  setThreadStartEnd('A', 'item');
});

afterEach(cleanup);

const first = () => threadStartStore.getState().from;

describe('useThreadToolEscape', () => {
  it('Escape with the connection tool clears the first end and returns to select', () => {
    render(<Probe />);
    fireEvent.keyDown(window, { key: 'Escape' });
    expect(first()).toBeNull();
    expect(threadStartStore.getState().fromItem).toBeUndefined();
    expect(workspaceStore.getState().tool).toBe('select');
  });

  it('leaves an Escape another handler took, and one pressed in a dialog', () => {
    render(<Probe />);
    const dialog = document.body.appendChild(document.createElement('div'));
    dialog.setAttribute('role', 'dialog');
    fireEvent.keyDown(window, { key: 'Escape' });
    dialog.remove();
    document.body.addEventListener('keydown', (event) => event.preventDefault(), { once: true });
    fireEvent.keyDown(document.body, { key: 'Escape' });
    expect(first()).toBe('A');
    expect(workspaceStore.getState().tool).toBe('connection');
  });

  it('clears the first end when another tool is chosen', () => {
    render(<Probe />);
    act(() => workspaceStore.setState({ tool: 'note' }));
    expect(first()).toBeNull();
  });
});
