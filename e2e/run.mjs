// Runs every end-to-end test (e2e/**/*.test.mjs) with node's test runner,
// E2E_JOBS files at a time (default: half the cores, at least one). Every
// test owns what it runs on: its own Xvfb (picked free with -displayfd),
// loopback ports, home, XDG and temporary folders and browser profile; the
// page builds are only read. The files in RUN_ALONE do not run beside others: they run after the
// pool, one at a time. Each run prints the runner's own report and summary;
// the last lines name the slowest files and the CPU time of every process the
// run started (the browsers' and web views' helpers included, which a shell's
// `times` misses), and add the counts up: "e2e: N passed, N failed". Every
// file's time and CPU go to test-results/e2e-files.tsv, whose times order
// the next run's files, longest first.
// Every program a test starts has a fresh cache folder, where GStreamer would
// scan all its plugins again (seconds of a core each time): the scan is made
// once here into a registry file the tests only read (GST_REGISTRY with
// GST_REGISTRY_UPDATE=no). Likewise the harness pages are built once per run,
// all in one build started beside the files (e2e/support/harnessSet.mjs), and
// shared by the files that serve them.
//   node e2e/run.mjs [files...]
import { spawn, spawnSync } from 'node:child_process';
import { once } from 'node:events';
import { existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { availableParallelism, tmpdir } from 'node:os';
import { join, relative, resolve } from 'node:path';

// Files (relative to the work tree) that must not share the machine with
// other end-to-end files; say why beside each.
const RUN_ALONE = [];

const REPO = resolve(import.meta.dirname, '..');

function findTests(dir) {
  const found = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) found.push(...findTests(path));
    else if (name.endsWith('.test.mjs')) found.push(path);
  }
  return found;
}

function poolSize() {
  const asked = process.env.E2E_JOBS;
  if (asked === undefined || asked === '') return Math.max(1, Math.floor(availableParallelism() / 2));
  if (!/^[1-9]\d*$/.test(asked)) {
    console.error(`E2E_JOBS must be a whole number of at least 1, not "${asked}".`);
    process.exit(2);
  }
  return Number(asked);
}

const jobs = poolSize();
const only = process.argv.slice(2);
const files = only.length > 0 ? only : findTests(join(REPO, 'e2e'));
const isAlone = (file) => RUN_ALONE.includes(relative(REPO, resolve(file)));
const FILE_TABLE = join(REPO, 'test-results', 'e2e-files.tsv');

/**
 * The seconds each file took, by its path relative to the work tree: the
 * committed times of the slow files (e2e/slowFiles.json, measured in a whole
 * run), overridden by the last run's table when there is one.
 */
function knownTimes() {
  const times = new Map(Object.entries(JSON.parse(readFileSync(join(REPO, 'e2e', 'slowFiles.json'), 'utf8')).seconds));
  if (!existsSync(FILE_TABLE)) return times;
  for (const line of readFileSync(FILE_TABLE, 'utf8').split('\n')) {
    const [file, seconds] = line.split('\t');
    if (file && !file.startsWith('#') && Number.isFinite(Number(seconds)) && seconds !== '') times.set(file, Number(seconds));
  }
  return times;
}

// Longest first, so that no long file starts last and runs on alone while
// the other places of the pool stand idle: by the time a file took when it
// is known, then by size, which stands in for the length of the rest.
const times = knownTimes();
const timeOf = (file) => times.get(relative(REPO, resolve(file))) ?? -1;
const byLengthDown = (a, b) => timeOf(b) - timeOf(a) || statSync(b).size - statSync(a).size || a.localeCompare(b);
const pooled = files.filter((file) => !isAlone(file)).sort(byLengthDown);
const alone = files.filter(isAlone);

const runDir = mkdtempSync(join(tmpdir(), 'morvenna-e2e-run-'));
// The harness pages are built once per run, not once per file that serves
// them: all together in one build, or, for a page that build lacks, by the
// first file that serves it.
const harnessSet = join(runDir, 'harness-set');
const harnessBuilds = { MORVENNA_HARNESS_SET: harnessSet, MORVENNA_HARNESS_BUILDS: join(runDir, 'harness-builds') };

/** Starts building every harness page together; the files wait for its list of pages. */
function startHarnessSet() {
  const builder = spawn(process.execPath, [join(REPO, 'e2e', 'support', 'harnessSet.mjs'), harnessSet], { stdio: ['ignore', 'ignore', 'inherit'] });
  return async () => {
    if (builder.exitCode === null && builder.signalCode === null) {
      builder.kill('SIGTERM');
      await once(builder, 'exit');
    }
  };
}

/** The environment of the test files: a GStreamer registry made once, when it can be made. */
function testEnv() {
  const registry = join(runDir, 'gstreamer-registry.bin');
  const scan = spawnSync('gst-inspect-1.0', { env: { ...process.env, GST_REGISTRY: registry }, stdio: 'ignore' });
  if (scan.status !== 0 || !existsSync(registry)) {
    console.log('# e2e: no shared GStreamer registry; each program scans the plugins itself');
    return { ...process.env, ...harnessBuilds };
  }
  return { ...process.env, ...harnessBuilds, GST_REGISTRY: registry, GST_REGISTRY_UPDATE: 'no' };
}
// Node's own report, in the TAP form it prints when its output is not a terminal.
const shown = 'tap';

/** One run of node's test runner over `list`, `concurrency` files at a time: { status, counts }. */
function runFiles(name, list, concurrency, env) {
  const countsFile = join(runDir, `${name}.json`);
  console.log(`# e2e: ${list.length} file(s), ${concurrency} at a time`);
  // A test that has not ended after ten minutes fails instead of holding the run.
  const result = spawnSync(
    process.execPath,
    [
      '--test',
      `--test-concurrency=${concurrency}`,
      '--test-timeout=600000',
      `--test-reporter=${shown}`,
      '--test-reporter-destination=stdout',
      `--test-reporter=${join(REPO, 'e2e', 'support', 'summaryReporter.mjs')}`,
      `--test-reporter-destination=${countsFile}`,
      ...list,
    ],
    { stdio: 'inherit', env },
  );
  try {
    return { status: result.status ?? 1, counts: JSON.parse(readFileSync(countsFile, 'utf8')) };
  } catch {
    // The runner ended without its summary: that run fails.
    return { status: result.status || 1, counts: {} };
  }
}

/** Counts the CPU of this run's processes until `stop`() gives { line, byFile }. */
function startCpuCount() {
  const out = join(runDir, 'cpu.json');
  const sampler = spawn(process.execPath, [join(REPO, 'e2e', 'support', 'cpuSample.mjs'), String(process.pid), out], { stdio: 'ignore' });
  return async () => {
    sampler.kill('SIGTERM');
    if (sampler.exitCode === null) await once(sampler, 'exit');
    try {
      const { total, byKind, byFile } = JSON.parse(readFileSync(out, 'utf8'));
      const most = (table, count) => Object.entries(table).sort((a, b) => b[1] - a[1]).slice(0, count);
      const kinds = most(byKind, 5).map(([kind, seconds]) => `${kind} ${(seconds / 60).toFixed(1)}`);
      const files = most(byFile, 8).map(([file, seconds]) => `#   ${relative(REPO, file)} ${seconds.toFixed(0)} s`);
      const line = [
        `# e2e: CPU of the run's processes ${(total / 60).toFixed(1)} min (${kinds.join(', ')})`,
        '# e2e: the files that used the most CPU (their processes, the browsers and programs they started)',
        ...files,
      ].join('\n');
      return { line, byFile };
    } catch {
      return { line: '# e2e: the CPU of the run could not be counted', byFile: {} };
    }
  };
}

const runs = [];
const stopCpuCount = startCpuCount();
const stopHarnessSet = startHarnessSet();
let cpu;
try {
  const env = testEnv();
  if (pooled.length > 0) runs.push(runFiles('pool', pooled, Math.min(jobs, pooled.length), env));
  if (alone.length > 0) runs.push(runFiles('alone', alone, 1, env));
} finally {
  await stopHarnessSet();
  cpu = await stopCpuCount();
  rmSync(runDir, { recursive: true, force: true });
}

/** The slowest files of the run, longest first, as "name 123 s" lines. */
function slowestFiles(count) {
  const times = runs.flatMap((run) => Object.entries(run.counts.files ?? {}));
  return times
    .sort((a, b) => b[1] - a[1])
    .slice(0, count)
    .map(([file, ms]) => `#   ${relative(REPO, file)} ${(ms / 1000).toFixed(0)} s`);
}

/**
 * Every file of the run in test-results/e2e-files.tsv, longest first: the
 * time in its tests and the CPU of its processes, in seconds, and the load
 * average when the run ended.
 */
function writeFileTable(cpuByFile) {
  const times = Object.fromEntries(runs.flatMap((run) => Object.entries(run.counts.files ?? {})));
  const cpuOf = Object.fromEntries(Object.entries(cpuByFile).map(([file, seconds]) => [resolve(file), seconds]));
  const rows = Object.entries(times)
    .sort((a, b) => b[1] - a[1])
    .map(([file, ms]) => [relative(REPO, file), (ms / 1000).toFixed(1), (cpuOf[resolve(file)] ?? 0).toFixed(1)].join('\t'));
  if (rows.length === 0) return;
  const dir = join(REPO, 'test-results');
  mkdirSync(dir, { recursive: true });
  const load = readFileSync('/proc/loadavg', 'utf8').split(' ').slice(0, 3).join(' ');
  writeFileSync(join(dir, 'e2e-files.tsv'), [`# load average at the end: ${load}`, 'file\tseconds\tcpu seconds', ...rows, ''].join('\n'));
}

const slowest = slowestFiles(8);
if (slowest.length > 0) console.log(['# e2e: the slowest files (time in their tests)', ...slowest].join('\n'));
console.log(cpu.line);
writeFileTable(cpu.byFile);
const sum = (key) => runs.reduce((total, run) => total + (run.counts[key] ?? 0), 0);
const passed = sum('pass');
const failed = sum('fail') + sum('cancelled');
const ranFine = runs.every((run) => run.status === 0);
if (sum('cancelled') > 0) console.log(`# e2e: ${sum('cancelled')} cancelled (counted as failed)`);
if (!ranFine && failed === 0) console.log('# e2e: the test runner ended with an error');
console.log(`e2e: ${passed} passed, ${failed} failed`);
process.exit(ranFine && failed === 0 ? 0 : 1);
