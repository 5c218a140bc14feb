// The CPU time of a process and of every process that descends from it,
// sampled from /proc twice a second until SIGTERM, then written to a JSON file
// by kind of process: { total, byKind: { name: seconds } }. A shell's `times`
// counts only the children their parents waited for, and the browsers' and the
// web views' helper processes are seldom waited for: this counts them all (less
// what a process spent in its last half second).
//   node e2e/support/cpuSample.mjs ROOT_PID OUT_FILE
import { readdirSync, readFileSync, writeFileSync } from 'node:fs';

const [rootArg, outFile] = process.argv.slice(2);
const root = Number(rootArg);
const TICKS_PER_SECOND = 100;
const SAMPLE_MS = 500;

const family = new Set([root]);
// Each process seen, by pid and start time: its kind and CPU seconds.
const seen = new Map();

/** "chromium renderer", "WebKitWebProcess", "node"…: the command's name, and a browser process's type. */
function kindOf(name, pid) {
  if (!name.startsWith('chrom')) return name;
  try {
    const command = readFileSync(`/proc/${pid}/cmdline`, 'utf8').replaceAll('\0', ' ');
    return `chromium ${/--type=(\S+)/.exec(command)?.[1] ?? 'browser'}`;
  } catch {
    return 'chromium';
  }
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
    if (!family.has(pid)) {
      if (!family.has(Number(fields[1]))) continue;
      family.add(pid);
    }
    const key = `${pid}:${fields[19]}`;
    const seconds = (Number(fields[11]) + Number(fields[12])) / TICKS_PER_SECOND;
    // A browser's helper is forked under the zygote's name and takes its own
    // a moment later: its kind is read again at every sample.
    seen.set(key, { kind: kindOf(stat.slice(stat.indexOf('(') + 1, close), pid), seconds });
  }
}

const timer = setInterval(sample, SAMPLE_MS);
sample();
process.on('SIGTERM', () => {
  clearInterval(timer);
  sample();
  const byKind = {};
  let total = 0;
  for (const { kind, seconds } of seen.values()) {
    byKind[kind] = (byKind[kind] ?? 0) + seconds;
    total += seconds;
  }
  writeFileSync(outFile, JSON.stringify({ total, byKind }));
  process.exit(0);
});
