const SLUG_LENGTH = 40;

/** A case name as a folder name: ASCII letters and digits joined by "-", at most 40 characters. */
export function caseFolderSlug(name: string): string {
  const slug = name
    .replaceAll('ł', 'l')
    .replaceAll('Ł', 'L')
    .normalize('NFD')
    .replace(/[\u0300-\u036f]/g, '')
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, '-')
    .replace(/^-+|-+$/g, '')
    .slice(0, SLUG_LENGTH)
    .replace(/-+$/, '');
  return slug === '' ? 'quovra' : slug;
}
