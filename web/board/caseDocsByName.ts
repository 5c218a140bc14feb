// The documents of one case, listed by name in Polish order.

const collator = new Intl.Collator('pl');

/** The case's documents (maps, timelines) by name in Polish order. */
export function caseDocsByName<D extends { caseId: string; name: string }>(
  docs: Readonly<Record<string, D>>,
  caseId: string,
): D[] {
  return Object.values(docs)
    .filter((doc) => doc.caseId === caseId)
    .sort((a, b) => collator.compare(a.name, b.name));
}
