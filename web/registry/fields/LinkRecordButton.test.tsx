// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { workspaceStore } from '../../model/workspaceStore';
import { LinkRecordButton } from './LinkRecordButton';
import { closeRegistryPicker, registryPickerStore } from './registryPickerStore';

beforeEach(() => {
  closeRegistryPicker();
  workspaceStore.setState({ activeBoardId: null });
});

afterEach(cleanup);

describe('LinkRecordButton', () => {
  it.each([
    ['place', 'Powiąż z miejscem…'],
    ['person', 'Powiąż z osobą…'],
  ] as const)('opens the %s picker to link with the record while a board is open', (pick, text) => {
    workspaceStore.setState({ activeBoardId: 'b' });
    render(<LinkRecordButton pick={pick} linkTo="rec" />);
    fireEvent.click(screen.getByRole('button', { name: text }));
    expect(registryPickerStore.getState()).toEqual({ kind: pick, linkTo: 'rec' });
  });

  it('is disabled with its hint until a board opens', () => {
    render(<LinkRecordButton pick="place" linkTo="rec" />);
    const button = screen.getByRole('button', { name: 'Powiąż z miejscem…' }) as HTMLButtonElement;
    expect(button.disabled).toBe(true);
    expect(button.title).toBe('Otwórz tablicę quovr');
    expect(button.parentElement?.className).toBe('pe-disabled-tip');
    act(() => workspaceStore.setState({ activeBoardId: 'b' }));
    expect((screen.getByRole('button', { name: 'Powiąż z miejscem…' }) as HTMLButtonElement).disabled).toBe(false);
  });
});
