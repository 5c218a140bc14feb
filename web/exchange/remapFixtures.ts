// Archive data for the id remapping tests: the manifest fixture read through
// the schemas, changed by a few edits, and every id it holds.
import { validManifest, withValue, type Json } from './archiveFixtures';
import type { ArchiveData } from './archiveSchema';
import { archiveIds } from './remapContext';
import { parseArchiveManifest } from './parseArchiveManifest';

export type Edit = [path: (string | number)[], value: Json | undefined];

/** The fixture manifest's data after the edits (paths inside `data`), validated. */
export function archiveData(...edits: Edit[]): ArchiveData {
  let manifest: Json = validManifest();
  for (const [path, value] of edits) manifest = withValue(manifest, ['data', ...path], value);
  return parseArchiveManifest(manifest).data;
}

/** Every id of the data that a collision may renew. */
export const allIds = (data: ArchiveData): Set<string> => new Set(archiveIds(data));

/** The board element of the given kind on the first board. */
export function elementOf<K extends ArchiveData['boards'][number]['elements'][number]['kind']>(
  data: ArchiveData,
  kind: K,
): Extract<ArchiveData['boards'][number]['elements'][number], { kind: K }> {
  const found = data.boards[0].elements.find((element) => element.kind === kind);
  if (found === undefined) throw new Error(`no ${kind} element`);
  return found as Extract<ArchiveData['boards'][number]['elements'][number], { kind: K }>;
}
