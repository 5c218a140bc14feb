// Counts in Polish: a number with the one of the noun's three forms it takes.

/** "<n> <word>": `one` for 1, `few` for 2–4, 22–24, 32–34… (not 12–14), `many` otherwise (0, 5–21, 25…). */
export function polishPlural(n: number, one: string, few: string, many: string): string {
  if (n === 1) return `${n} ${one}`;
  const mod10 = n % 10;
  const mod100 = n % 100;
  const isFew = mod10 >= 2 && mod10 <= 4 && !(mod100 >= 12 && mod100 <= 14);
  return `${n} ${isFew ? few : many}`;
}
