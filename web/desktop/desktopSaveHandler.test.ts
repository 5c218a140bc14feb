import { describe, expect, it, vi } from 'vitest';
import { createWorkspaceStore } from '../model/workspaceStore';
import { databasePersistence } from '../model/workspaceSaves';
import type { DesktopPlatform } from './desktopPlatform';
import { createDesktopSaveHandler } from './desktopSaveHandler';
import { WAIT } from '../testDeadline';

type SaveAnswer = string | null | { fail: unknown };

/** The two platform members the handler uses, answering as scripted and noting each call. */
function fakeHost(save: SaveAnswer, reveal: { fail: unknown } | null = null) {
  const calls: string[] = [];
  const platform: Pick<DesktopPlatform, 'saveFile' | 'revealSaved'> = {
    async saveFile(blob, name) {
      calls.push(`saveFile ${name} ${blob.size}`);
      if (save !== null && typeof save === 'object') throw save.fail;
      return save;
    },
    async revealSaved(path) {
      calls.push(`revealSaved ${path}`);
      if (reveal !== null) throw reveal.fail;
    },
  };
  const workspace = createWorkspaceStore(databasePersistence);
  const toasts = () => workspace.getState().toasts.map(({ kind, text, action }) => ({ kind, text, action: action?.label }));
  return { calls, workspace, toasts, save: createDesktopSaveHandler(platform, workspace) };
}

const blob = new Blob(['PNG-DANE']);

describe('the desktop save handler', () => {
  it('answers false and says nothing when the dialog is cancelled', async () => {
    const host = fakeHost(null);
    await expect(host.save(blob, 'tablica.png')).resolves.toBe(false);
    expect(host.calls).toEqual(['saveFile tablica.png 8']);
    expect(host.toasts()).toEqual([]);
  });

  it('tells where the file went and shows it by the path the host answered', async () => {
    const host = fakeHost('C:\\Users\\Ala/Eksport/tablica.png');
    await expect(host.save(blob, 'tablica.png')).resolves.toBe(true);
    expect(host.toasts()).toEqual([{ kind: 'info', text: 'Zapisano: C:\\Users\\Ala\\Eksport\\tablica.png', action: 'Pokaż w folderze' }]);
    host.workspace.getState().toasts[0].action!.run();
    await vi.waitFor(() => expect(host.calls).toEqual(['saveFile tablica.png 8', 'revealSaved C:\\Users\\Ala/Eksport/tablica.png']), WAIT);
    await Promise.resolve();
    expect(host.toasts()).toHaveLength(1);
  });

  it.each([
    ['the host’s refusal', 'Nie można pokazać tego pliku.', 'Nie udało się pokazać pliku: Nie można pokazać tego pliku.'],
    ['an error object', new Error('Nie udało się uruchomić menedżera plików'), 'Nie udało się pokazać pliku: Nie udało się uruchomić menedżera plików'],
    ['something else', { code: 5 }, 'Nie udało się pokazać pliku: nieznany błąd'],
  ])('a failed showing raises an error toast with %s', async (_name, fail, text) => {
    const host = fakeHost('/home/ala/raport.pdf', { fail });
    await host.save(blob, 'raport.pdf');
    host.workspace.getState().toasts[0].action!.run();
    await vi.waitFor(() => expect(host.toasts()[1]).toEqual({ kind: 'error', text, action: undefined }), WAIT);
  });

  it('lets a failed save reject, for the exporter to report, and raises nothing itself', async () => {
    const host = fakeHost({ fail: 'Nie udało się zapisać pliku: Brak miejsca na urządzeniu' });
    await expect(host.save(blob, 'archiwum.zip')).rejects.toBe('Nie udało się zapisać pliku: Brak miejsca na urządzeniu');
    expect(host.toasts()).toEqual([]);
  });
});
