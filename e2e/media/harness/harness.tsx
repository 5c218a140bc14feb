// Image links and saving as a browser page runs them: the test downloads
// images from a server of its own through `window.__mediaHarness`, and shows
// the desktop save handler's toasts (over a scripted host) in the stored theme.
import { createRoot } from 'react-dom/client';
import { createDesktopSaveHandler } from '../../../web/desktop/desktopSaveHandler';
import { fetchImageFromUrl } from '../../../web/media/imageLink';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { Toasts } from '../../../web/shell/Toasts';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

applyStoredTheme();

/** Downloads the address; answers the file's name, type and size, or the failure's message. */
async function fetchLink(address: string): Promise<{ name: string; type: string; size: number } | { error: string }> {
  try {
    const file = await fetchImageFromUrl(new URL(address));
    return { name: file.name, type: file.type, size: file.size };
  } catch (failure) {
    return { error: failure instanceof Error ? `${failure.name}: ${failure.message}` : String(failure) };
  }
}

/** Saves through the desktop handler over a host that answers `path` and refuses to show the file. */
function saveAsDesktop(path: string, revealFailure: string): Promise<boolean> {
  const save = createDesktopSaveHandler(
    {
      saveFile: async () => path,
      revealSaved: async () => Promise.reject(revealFailure),
    },
    workspaceStore,
  );
  return save(new Blob(['PNG']), 'tablica.png');
}

(window as unknown as { __mediaHarness: unknown }).__mediaHarness = { fetchLink, saveAsDesktop };

createRoot(document.getElementById('root')!).render(
  <div className="app-shell" style={{ height: '100vh', background: 'var(--bg)' }}>
    <Toasts />
  </div>,
);
