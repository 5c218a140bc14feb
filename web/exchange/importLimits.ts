// How large an archive and its entries may be. Entry sizes are the
// uncompressed sizes the ZIP directory declares; the reader holds every entry
// to its declared size, so a file cannot lie its way past them.

const MIB = 1048576;

export interface ImportLimits {
  /** The archive file. */
  maxFile: number;
  /** "manifest.json" and each "images/" entry. */
  maxEntry: number;
  /** "manifest.json" and all "images/" entries together. */
  maxTotal: number;
  media: {
    /** Each "media/" entry. */
    maxEntry: number;
    /** All "media/" entries together. */
    maxTotal: number;
  };
}

export const IMPORT_LIMITS: ImportLimits = {
  maxFile: 2048 * MIB,
  maxEntry: 500 * MIB,
  maxTotal: 2048 * MIB,
  media: { maxEntry: 1024 * MIB, maxTotal: 2048 * MIB },
};
