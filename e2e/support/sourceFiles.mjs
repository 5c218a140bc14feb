// The source files under a folder that the checks of the tests' own code read.
import { readdirSync, statSync } from 'node:fs';
import { join } from 'node:path';

/** Every file below `dir` whose name matches `pattern`, in name order, leaving out node_modules and public. */
export function sourceFiles(dir, pattern) {
  const found = [];
  for (const name of readdirSync(dir).sort()) {
    const path = join(dir, name);
    if (statSync(path).isDirectory()) {
      if (name !== 'node_modules' && name !== 'public') found.push(...sourceFiles(path, pattern));
    } else if (pattern.test(name)) found.push(path);
  }
  return found;
}
