// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { WAIT } from '../testDeadline';
import { workspaceStore } from '../model/workspaceStore';
import { ArchiveImporter } from './ArchiveImporter';
import { ImportError } from './importError';
import { openImport } from './openImport';
import type { ArchiveContents } from './readArchive';

const read = vi.hoisted(() => ({ readArchive: vi.fn() }));
const report = vi.hoisted(() => ({ importAndReport: vi.fn() }));
vi.mock('./readArchive', () => read);
vi.mock('./importAndReport', async (original) => ({ ...(await original<object>()), ...report }));

const contents = (scope: string) => ({ manifest: { scope }, files: new Map(), preEvents: false }) as unknown as ArchiveContents;
const input = () => screen.getByTestId('import-input') as HTMLInputElement;

function choose(file: File) {
  Object.defineProperty(input(), 'files', { value: [file], configurable: true });
  fireEvent.change(input());
}

beforeEach(() => {
  read.readArchive.mockReset();
  report.importAndReport.mockReset().mockResolvedValue(undefined);
  workspaceStore.setState({ cases: [], toasts: [] });
});

afterEach(cleanup);

describe('ArchiveImporter', () => {
  it('opens its picker only while it is mounted', () => {
    expect(openImport()).toBe(false);
    const { unmount } = render(<ArchiveImporter />);
    const clicked = vi.fn();
    input().addEventListener('click', clicked);
    expect(openImport()).toBe(true);
    expect(clicked).toHaveBeenCalledOnce();
    expect(input().accept).toBe('.zip,application/zip');
    unmount();
    expect(openImport()).toBe(false);
  });

  it('clears its input after each choice, so one file chosen twice is imported twice', async () => {
    read.readArchive.mockResolvedValue(contents('case'));
    render(<ArchiveImporter />);
    const file = new File(['zip'], 'kopia.zip');
    for (const times of [1, 2]) {
      choose(file);
      await waitFor(() => expect(report.importAndReport).toHaveBeenCalledTimes(times), WAIT);
      expect(input().value).toBe('');
    }
    expect(read.readArchive.mock.calls.map(([chosen]) => chosen)).toEqual([file, file]);
    expect(report.importAndReport).toHaveBeenCalledWith(contents('case'), { kind: 'new' });
  });

  it('holds a board archive until its target is chosen', async () => {
    const board = contents('board');
    read.readArchive.mockResolvedValue(board);
    workspaceStore.setState({ cases: [{ id: 'c1', name: 'Napad', description: '', status: 'active', createdAt: 1, updatedAt: 1 }] });
    render(<ArchiveImporter />);
    choose(new File(['zip'], 'tablica.zip'));
    const select = (await screen.findByRole('combobox', { name: 'Quovra' }, WAIT)) as HTMLSelectElement;
    expect(report.importAndReport).not.toHaveBeenCalled();
    fireEvent.change(select, { target: { value: 'c1' } });
    fireEvent.click(screen.getByRole('button', { name: 'Importuj' }));
    expect(report.importAndReport).toHaveBeenCalledExactlyOnceWith(board, { kind: 'existing', caseId: 'c1' });
    expect(screen.queryByRole('dialog')).toBeNull();
  });

  it('drops a board archive on "Anuluj"', async () => {
    read.readArchive.mockResolvedValue(contents('board'));
    render(<ArchiveImporter />);
    choose(new File(['zip'], 'tablica.zip'));
    fireEvent.click(await screen.findByRole('button', { name: 'Anuluj' }, WAIT));
    expect(screen.queryByRole('dialog')).toBeNull();
    expect(report.importAndReport).not.toHaveBeenCalled();
  });

  it.each([
    ['an ImportError shows its own message', new ImportError('To nie jest plik Morvenna.'), 'To nie jest plik Morvenna.'],
    ['any other failure shows the general message', new Error('odczyt'), 'Nie udało się zaimportować pliku.'],
  ])('a failed read: %s', async (_name, error, text) => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    read.readArchive.mockRejectedValue(error);
    render(<ArchiveImporter />);
    await act(async () => choose(new File(['x'], 'x.zip')));
    await waitFor(() => expect(workspaceStore.getState().toasts.map((toast) => [toast.kind, toast.text])).toEqual([['error', text]]), WAIT);
    expect(report.importAndReport).not.toHaveBeenCalled();
  });
});
