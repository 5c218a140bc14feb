// The references of the folder benchmark: plain Node scripts that read and
// parse every file of a storage folder and do nothing else. "sequential"
// reads one file after another; "parallel" lists the folder, then reads with
// 32 reads in flight, the fastest plain way. Prints {ms, records, imageBytes,
// maxRssKiB} as JSON.
//   node bench/folder/readReference.mjs <folder> [sequential|parallel]
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';

const root = process.argv[2];
const mode = process.argv[3] ?? 'sequential';
const IN_FLIGHT = 32;
const start = performance.now();
let records = 0;
let imageBytes = 0;
const kept = [];

const byName = (a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0);
const isRead = (path, name) => name.endsWith('.json') || !path.includes('/nagrania/');

async function readOne(path) {
  if (path.endsWith('.json')) {
    kept.push(JSON.parse(await readFile(path, 'utf8')));
    records += 1;
  } else {
    const bytes = await readFile(path);
    imageBytes += bytes.length;
    kept.push(bytes);
  }
}

async function walk(folder) {
  const entries = (await readdir(folder, { withFileTypes: true })).sort(byName);
  for (const entry of entries) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) await walk(path);
    else if (isRead(path, entry.name)) await readOne(path);
  }
}

async function listAll(folder, into) {
  const entries = (await readdir(folder, { withFileTypes: true })).sort(byName);
  await Promise.all(
    entries.map((entry) => {
      const path = join(folder, entry.name);
      if (entry.isDirectory()) return listAll(path, into);
      if (isRead(path, entry.name)) into.push(path);
      return undefined;
    }),
  );
  return into;
}

if (mode === 'parallel') {
  const paths = await listAll(root, []);
  let next = 0;
  const worker = async () => {
    while (next < paths.length) await readOne(paths[next++]);
  };
  await Promise.all(Array.from({ length: IN_FLIGHT }, worker));
} else {
  await walk(root);
}
const ms = performance.now() - start;
process.stdout.write(JSON.stringify({ ms, records, imageBytes, kept: kept.length, maxRssKiB: process.resourceUsage().maxRSS }));
