// A reporter for node's test runner that writes only the run's closing
// counts (tests, suites, pass, fail, cancelled, skipped, todo, duration_ms)
// as one JSON object, so e2e/run.mjs can add up the runs it makes. Under
// `files` it adds each file's time in its top-level tests, which shows the
// file that holds the pool's end.
export default async function* summaryReporter(source) {
  const counts = {};
  const files = {};
  for await (const event of source) {
    const { data } = event;
    if ((event.type === 'test:pass' || event.type === 'test:fail') && data.nesting === 0 && data.file) {
      files[data.file] = (files[data.file] ?? 0) + (data.details?.duration_ms ?? 0);
    }
    if (event.type !== 'test:diagnostic' || data.nesting !== 0) continue;
    const match = /^(\w+) (\d+(?:\.\d+)?)$/.exec(data.message);
    if (match) counts[match[1]] = Number(match[2]);
  }
  yield `${JSON.stringify({ ...counts, files })}\n`;
}
