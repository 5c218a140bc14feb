// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { storageBackendStore, type DesktopApi } from '../model/storageBackendStore';
import { BackupSettings, BACKUP_TEXTS } from '../shell/settings/BackupSettings';
import { exportEverything } from './archiveExport';
import { BackupBadge } from './BackupBadge';
import { LAST_BACKUP_KEY, LAST_CHANGE_KEY, markBackedUp, markChanged } from './backupState';

vi.mock('./archiveExport', () => ({ exportEverything: vi.fn(async () => true) }));

beforeEach(() => {
  localStorage.clear();
  storageBackendStore.setState({ api: null });
});
afterEach(cleanup);

const badge = () => screen.queryByRole('button', { name: 'Brak kopii zapasowej' });

describe('BackupBadge', () => {
  it('shows while a backup is due, starts the full backup on a click and goes once one is recorded', () => {
    render(<BackupBadge />);
    expect(badge()).toBeNull();
    act(() => markChanged(1000));
    expect(badge()?.className).toBe('icon-btn backup-badge');
    expect(badge()?.querySelector('svg')?.getAttribute('aria-hidden')).toBe('true');
    expect(badge()?.querySelector('svg')?.getAttribute('width')).toBe('20');
    fireEvent.click(badge() as HTMLElement);
    expect(exportEverything).toHaveBeenCalledTimes(1);
    act(() => markBackedUp(1000));
    expect(badge()).toBeNull();
  });

  it('follows a backup written by another page of the origin', () => {
    localStorage.setItem(LAST_CHANGE_KEY, '2000');
    render(<BackupBadge />);
    expect(badge()).not.toBeNull();
    act(() => {
      localStorage.setItem(LAST_BACKUP_KEY, '2000');
      window.dispatchEvent(new StorageEvent('storage', { key: LAST_BACKUP_KEY }));
    });
    expect(badge()).toBeNull();
  });

  it('renders nothing in the desktop host', () => {
    storageBackendStore.setState({ api: {} as DesktopApi });
    localStorage.setItem(LAST_CHANGE_KEY, '2000');
    const { container } = render(<BackupBadge />);
    expect(container.innerHTML).toBe('');
  });
});

describe('the settings backup section', () => {
  const paragraph = () => screen.getByRole('region', { name: 'Kopia zapasowa' }).querySelector('p.bts-info')?.textContent;

  it('tells whether the last backup holds every change, and starts one', () => {
    render(<BackupSettings />);
    expect(paragraph()).toBe(BACKUP_TEXTS.current);
    expect(BACKUP_TEXTS.current).toBe('Wszystkie zmiany są w ostatniej kopii zapasowej.');
    act(() => markChanged(10));
    expect(paragraph()).toBe('Od ostatniej kopii wprowadzono zmiany, których nie ma w pliku ZIP.');
    vi.mocked(exportEverything).mockClear();
    fireEvent.click(screen.getByRole('button', { name: 'Pełna kopia zapasowa' }));
    expect(exportEverything).toHaveBeenCalledTimes(1);
  });

  it('reads the desktop text with the desktop host, due or not', () => {
    storageBackendStore.setState({ api: {} as DesktopApi });
    localStorage.setItem(LAST_CHANGE_KEY, '2000');
    render(<BackupSettings />);
    expect(paragraph()).toBe(
      'Wszystkie zmiany są zapisywane w folderze quovr. Kopia w pliku ZIP przyda się do przeniesienia quovr lub jako dodatkowa kopia.',
    );
    expect(screen.getByRole('heading', { name: 'Kopia zapasowa' }).id).toBe('settings-backup');
  });
});
