// The manifest of a whole-folder archive the tests make themselves: the
// tables they leave out are empty.

/** The manifest of a "quovrant" archive of scope "all" holding `data` (cases, boards, images, media …). */
export function archiveManifest(data) {
  return {
    format: 'quovrant',
    version: 1,
    exportedAt: '2024-05-01T10:00:00.000Z',
    scope: 'all',
    data: { persons: [], maps: [], timelines: [], links: [], places: [], events: [], btsStations: [], images: [], media: [], ...data },
  };
}
