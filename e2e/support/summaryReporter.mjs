// A reporter for node's test runner that writes only the run's closing
// counts (tests, suites, pass, fail, cancelled, skipped, todo, duration_ms)
// as one JSON object, so e2e/run.mjs can add up the runs it makes.
export default async function* summaryReporter(source) {
  const counts = {};
  for await (const event of source) {
    if (event.type !== 'test:diagnostic' || event.data.nesting !== 0) continue;
    const match = /^(\w+) (\d+(?:\.\d+)?)$/.exec(event.data.message);
    if (match) counts[match[1]] = Number(match[2]);
  }
  yield `${JSON.stringify(counts)}\n`;
}
