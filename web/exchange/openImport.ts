// The opener of the archive file picker, registered by the mounted importer.

type Opener = () => void;

let opener: Opener | null = null;

/** Registers the importer's picker; the returned function unregisters it (only while it is still the one registered). */
export function registerImportOpener(open: Opener): () => void {
  opener = open;
  return () => {
    if (opener === open) opener = null;
  };
}

/** Opens the archive file picker: true when an importer is mounted and its picker was opened. */
export function openImport(): boolean {
  if (opener === null) return false;
  opener();
  return true;
}
