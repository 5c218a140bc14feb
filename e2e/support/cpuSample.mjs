// The CPU time of a process and of every process that descends from it,
// sampled from /proc twice a second until SIGTERM, then written to a JSON file
// by kind of process and by test file: { total, byKind: { name: seconds },
// byFile: { path: seconds } }. A shell's `times`
// counts only the children their parents waited for, and the browsers' and the
// web views' helper processes are seldom waited for: this counts them all (less
// what a process spent in its last half second).
//   node e2e/support/cpuSample.mjs ROOT_PID OUT_FILE
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { processKind } from './processKind.mjs';

const [rootArg, outFile] = process.argv.slice(2);
const root = Number(rootArg);
const TICKS_PER_SECOND = 100;
const SAMPLE_MS = 500;

// The processes of the run, each with the test file it serves (null for the runner's own).
const family = new Map([[root, null]]);
// Each process seen, by pid and start time: its kind, test file and CPU seconds.
const seen = new Map();

/** The command line of a process, its arguments joined by NULs; empty when it cannot be read. */
function commandLineOf(pid) {
  try {
    return readFileSync(`/proc/${pid}/cmdline`, 'utf8');
  } catch {
    return '';
  }
}

/** The test file a process runs, if it names exactly one (the runner names them all). */
function testFileOf(pid) {
  const files = commandLineOf(pid).split('\0').filter((arg) => arg.endsWith('.test.mjs'));
  return files.length === 1 ? files[0] : null;
}

function sample() {
  for (const entry of readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue;
    }
    const close = stat.lastIndexOf(')');
    const fields = stat.slice(close + 2).split(' ');
    const pid = Number(entry);
    const parent = Number(fields[1]);
    if (!family.has(pid) && !family.has(parent)) continue;
    // A process takes its parent's file; one under the runner itself is asked
    // until it names its own (a child names its file only once it has started).
    if (!family.get(pid)) family.set(pid, family.get(parent) ?? testFileOf(pid));
    const key = `${pid}:${fields[19]}`;
    const seconds = (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND;
    // A browser's helper is forked under the zygote's name and takes its own
    // a moment later: its kind is read again at every sample.
    const name = stat.slice(stat.indexOf('(') + 1, close);
    const kind = processKind(name, commandLineOf(pid), seen.get(key)?.kind);
    seen.set(key, { kind, file: family.get(pid), seconds });
  }
}

const timer = setInterval(sample, SAMPLE_MS);
sample();
process.on('SIGTERM', () => {
  clearInterval(timer);
  sample();
  const byKind = {};
  const byFile = {};
  let total = 0;
  for (const { kind, file, seconds } of seen.values()) {
    byKind[kind] = (byKind[kind] ?? 0) + seconds;
    if (file) byFile[file] = (byFile[file] ?? 0) + seconds;
    total += seconds;
  }
  writeFileSync(outFile, JSON.stringify({ total, byKind, byFile }));
  process.exit(0);
});
