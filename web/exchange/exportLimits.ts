// How much of the recordings one archive takes in.

const MIB = 1048576;

export interface ExportLimits {
  /** A larger recording is left out. */
  maxEntry: number;
  /** Recordings are left out once their bytes would pass this total. */
  maxTotal: number;
  /**
   * The largest file the archive import reads: recordings are left out once
   * they would make the archive larger, so that a backup can be restored.
   */
  maxArchive: number;
}

export const EXPORT_LIMITS: Readonly<ExportLimits> = Object.freeze({
  maxEntry: 1024 * MIB,
  maxTotal: 1536 * MIB,
  maxArchive: 2048 * MIB,
});
