// How the map's station controls open the settings with the station editor:
// the settings live above the maps and install the opener as they load.

let opener: () => void = () => {};

export function setBtsEditorOpener(open: (() => void) | null): void {
  opener = open ?? (() => {});
}

/** Opens the settings dialog with the station editor over it. */
export function requestBtsEditor(): void {
  opener();
}
