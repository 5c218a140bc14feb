// Person lists of the chronicle: the first few names and how many more.

/** The entries joined by ", "; past n, the first n and " +<the rest>". */
export function joinWithMore(list: readonly string[], n = 3): string {
  if (list.length <= n) return list.join(', ');
  return `${list.slice(0, n).join(', ')} +${list.length - n}`;
}
