// One Node opening of the folder benchmark in a process of its own, so that
// its peak memory is that of the opening and not of the benchmark that
// generated the folder. Prints the measure as JSON.
//   node <built nodeChild.mjs> <folder> <database name>
import 'fake-indexeddb/auto';
import { measureNodeOpen } from './nodeRun';

const [root, name] = process.argv.slice(2);
process.stdout.write(JSON.stringify(await measureNodeOpen(root, name)));
