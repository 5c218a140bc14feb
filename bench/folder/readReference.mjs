// The reference of the folder benchmark: a plain Node script that reads and
// parses every file of a storage folder, one after another, and nothing else.
// Prints {ms, records, imageBytes, maxRssKiB} as JSON.
//   node bench/folder/readReference.mjs <folder>
import { readdir, readFile } from 'node:fs/promises';
import { join } from 'node:path';

const root = process.argv[2];
const start = performance.now();
let records = 0;
let imageBytes = 0;
const kept = [];

async function walk(folder) {
  const entries = (await readdir(folder, { withFileTypes: true })).sort((a, b) => (a.name < b.name ? -1 : a.name > b.name ? 1 : 0));
  for (const entry of entries) {
    const path = join(folder, entry.name);
    if (entry.isDirectory()) await walk(path);
    else if (entry.name.endsWith('.json')) {
      kept.push(JSON.parse(await readFile(path, 'utf8')));
      records += 1;
    } else if (!path.includes('/nagrania/')) {
      const bytes = await readFile(path);
      imageBytes += bytes.length;
      kept.push(bytes);
    }
  }
}

await walk(root);
const ms = performance.now() - start;
process.stdout.write(JSON.stringify({ ms, records, imageBytes, kept: kept.length, maxRssKiB: process.resourceUsage().maxRSS }));
