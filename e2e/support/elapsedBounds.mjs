// Finds where a test bounds from above the wall-clock time its work took: a
// clock read minus a start, or a variable holding one, compared with an upper
// bound. On a busy machine the same work takes many times as long as alone,
// so such a test fails at random; speed belongs in a benchmark under bench/,
// measured beside a reference. A deadline (a clock read plus a limit, waited
// on) and a lower bound ("not before 250 ms") are not elapsed bounds.

// A read of the wall clock, in the page's, the end-to-end tests' and the host's code.
const CLOCK = String.raw`(?:performance\.now\(\)|Date\.now\(\)|\b\w+(?:::\w+)*::now\(\))`;
const ASSIGNMENT = /(?:const|let|var|auto)\s+(\w+)\s*=(.*)$/;
const UPPER_BOUND_CALL = /\b(?:toBeLessThan|toBeLessThanOrEqual|EXPECT_LT|EXPECT_LE|ASSERT_LT|ASSERT_LE)\b/;

const anyOf = (names) => names.map((name) => name.replace(/\$/g, '\\$')).join('|');

/** The lines of `source` ({ line, text }, 1-based) where an elapsed time is compared with an upper bound. */
export function elapsedBounds(source) {
  const lines = source.split('\n');
  // Variables that hold a clock read as it was: the starts of measurements.
  const starts = lines
    .map((line) => line.match(ASSIGNMENT))
    .filter((match) => match && new RegExp(String.raw`^\s*${CLOCK}\s*;?\s*$`).test(match[2]))
    .map((match) => match[1]);
  // A clock read minus something, or anything minus a start. (Something
  // minus a clock read is the time left until a deadline.)
  const clockMinus = String.raw`${CLOCK}\)*\s*-\s*[\w.]+`;
  const sinceStart = starts.length > 0 ? String.raw`|[\w.)\]]+\s*-\s*(?:${anyOf(starts)})\b` : '';
  const elapsedTerm = `(?:${clockMinus}${sinceStart})`;
  const elapsedNames = [];
  const found = [];
  lines.forEach((line, index) => {
    const assignment = line.match(ASSIGNMENT);
    if (assignment && new RegExp(elapsedTerm).test(assignment[2])) elapsedNames.push(assignment[1]);
    const term = elapsedNames.length > 0 ? `(?:${elapsedTerm}|\\b(?:${anyOf(elapsedNames)})\\b)` : elapsedTerm;
    if (!new RegExp(term).test(line)) return;
    const below = new RegExp(String.raw`${term}\)*\s*<(?!<)`);
    const above = new RegExp(String.raw`[^-=>]>=?\s*\(*\s*${term}`);
    if (UPPER_BOUND_CALL.test(line) || below.test(line) || above.test(line)) {
      found.push({ line: index + 1, text: line.trim() });
    }
  });
  return found;
}
