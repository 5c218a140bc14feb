// Words that name things of the user's own system: its file manager and the
// keys that put a screenshot on the clipboard.

export type SystemFamily = 'windows' | 'mac' | 'linux';

/** The family of a platform text (`navigator.platform`, the desktop host's tag); anything unknown counts as Linux. */
export function systemFamily(platform: string = typeof navigator === 'undefined' ? '' : navigator.platform): SystemFamily {
  const text = platform.toLowerCase();
  if (text.includes('mac') || text.includes('darwin')) return 'mac';
  if (text.includes('win')) return 'windows';
  return 'linux';
}

/** The button that shows a folder in the system's file manager. */
export const SHOW_FOLDER_LABELS: Readonly<Record<SystemFamily, string>> = {
  windows: 'Pokaż w Eksploratorze',
  mac: 'Pokaż w Finderze',
  linux: 'Pokaż w menedżerze plików',
};

/** The keys that take a screenshot of a part of the screen onto the clipboard. */
export const SCREENSHOT_KEYS: Readonly<Record<SystemFamily, string>> = {
  windows: 'Win+Shift+S',
  mac: 'Cmd+Ctrl+Shift+4',
  linux: 'PrtSc',
};
