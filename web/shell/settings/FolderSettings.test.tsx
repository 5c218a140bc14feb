// @vitest-environment jsdom
import { cleanup, fireEvent, render, screen, within } from '@testing-library/react';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { storageBackendStore, type DesktopApi } from '../../model/storageBackendStore';
import { FolderSettings, showFolderLabel } from './FolderSettings';
import { SettingsDialog } from './SettingsDialog';

afterEach(() => {
  cleanup();
  storageBackendStore.setState({ api: null });
});

function fakeApi(missing: DesktopApi['missing'] = []) {
  return {
    rootPath: 'C:\\Users\\ala\\Morvenna',
    missing,
    displayPath: (path: string) => path.replaceAll('/', '\\'),
    showFolder: vi.fn(),
    changeFolder: vi.fn(async () => undefined),
    relinkCase: vi.fn(async () => undefined),
  } as unknown as DesktopApi & Record<'showFolder' | 'changeFolder' | 'relinkCase', ReturnType<typeof vi.fn>>;
}

describe('FolderSettings', () => {
  it('shows the root, reveals it, changes it, and relinks each missing case folder', () => {
    const api = fakeApi([
      { caseId: 'c1', path: 'D:/Sprawy/Napad' },
      { caseId: 'c2', path: 'E:/Kopia' },
    ]);
    render(<FolderSettings api={api} />);
    const section = screen.getByRole('region', { name: 'Folder quovr' });
    const path = section.querySelector('p.bts-info.folder-path')!;
    expect([path.textContent, path.getAttribute('title')]).toEqual(['C:\\Users\\ala\\Morvenna', 'C:\\Users\\ala\\Morvenna']);
    // The desktop host runs on Linux, whose file manager has no one name.
    fireEvent.click(within(section).getByRole('button', { name: 'Pokaż w menedżerze plików' }));
    expect(api.showFolder).toHaveBeenCalledWith();
    fireEvent.click(within(section).getByRole('button', { name: 'Zmień folder…' }));
    expect(api.changeFolder).toHaveBeenCalledTimes(1);
    const rows = within(section).getAllByRole('listitem');
    expect(rows.map((row) => row.textContent)).toEqual([
      'Nie znaleziono folderu quovr: D:\\Sprawy\\Napad Wskaż folder…',
      'Nie znaleziono folderu quovr: E:\\Kopia Wskaż folder…',
    ]);
    fireEvent.click(within(rows[1]).getByRole('button', { name: 'Wskaż folder…' }));
    expect(api.relinkCase).toHaveBeenCalledWith('c2');
  });

  it('lists nothing when every case folder was found', () => {
    render(<FolderSettings api={fakeApi()} />);
    expect(screen.queryByRole('list')).toBeNull();
  });

  it.each([
    ['linux', 'Pokaż w menedżerze plików'],
    ['Linux x86_64', 'Pokaż w menedżerze plików'],
    ['MacIntel', 'Pokaż w Finderze'],
    ['macOS', 'Pokaż w Finderze'],
    ['darwin', 'Pokaż w Finderze'],
    ['Win32', 'Pokaż w Eksploratorze'],
    ['', 'Pokaż w menedżerze plików'],
  ])('on the platform %j the button reads %s', (platform, label) => {
    expect(showFolderLabel(platform)).toBe(label);
  });

  it('is the first section of the settings in the desktop host and absent in a browser', () => {
    const { unmount } = render(<SettingsDialog onClose={() => undefined} />);
    expect(screen.queryByRole('region', { name: 'Folder quovr' })).toBeNull();
    unmount();
    storageBackendStore.setState({ api: fakeApi() });
    render(<SettingsDialog onClose={() => undefined} />);
    const headings = screen.getAllByRole('heading', { level: 3 }).map((heading) => heading.id);
    expect(headings[0]).toBe('settings-folder');
  });
});
