// The photos of the photos-drawer benchmark: numbered 4000 × 3000 JPEGs made
// by ImageMagick from one textured ground, kept under .cache/ between runs.
//   const files = await photoFiles(1000);   // their paths, made if missing
import { spawn } from 'node:child_process';
import { existsSync, mkdirSync, renameSync } from 'node:fs';
import { join, resolve } from 'node:path';

const REPO = resolve(import.meta.dirname, '..', '..');
export const PHOTO_SIZE = { width: 4000, height: 3000 };
const DIR = join(REPO, '.cache', 'bench-photos', `${PHOTO_SIZE.width}x${PHOTO_SIZE.height}`);
// ImageMagick runs beside other work on the machine: a few at a time.
const AT_ONCE = 3;
const BATCH = 20;

function run(command, args) {
  return new Promise((done, fail) => {
    const child = spawn(command, args, { stdio: ['ignore', 'ignore', 'inherit'] });
    child.on('error', fail);
    child.on('exit', (code) => (code === 0 ? done() : fail(new Error(`${command} ended with ${code}`))));
  });
}

const photoPath = (index) => join(DIR, `${String(index).padStart(4, '0')}.jpg`);

/**
 * Makes a batch of photos in one run of ImageMagick, which reads the ground
 * once; each is written beside its name and renamed, so that a broken run
 * leaves no half file.
 */
async function makePhotos(ground, indices) {
  const args = [ground, '-write', 'mpr:ground', '+delete'];
  for (const index of indices) {
    args.push('(', 'mpr:ground', '-fill', 'white', '-pointsize', '600', '-annotate', '+300+2000', `Nr ${index}`);
    args.push('-quality', '85', '-write', `${photoPath(index)}.part.jpg`, '+delete', ')');
  }
  // Every picture is written inside its brackets; nothing is left to write at the end.
  args.push('-size', '1x1', 'xc:none', 'null:');
  await run('convert', args);
  for (const index of indices) renameSync(`${photoPath(index)}.part.jpg`, photoPath(index));
}

/** The paths of `count` photos, made first where missing. */
export async function photoFiles(count) {
  mkdirSync(DIR, { recursive: true });
  const missing = [];
  for (let index = 0; index < count; index += 1) if (!existsSync(photoPath(index))) missing.push(index);
  if (missing.length > 0) {
    const ground = join(DIR, 'ground.mpc');
    if (!existsSync(ground)) {
      await run('convert', ['-size', '1000x750', '-seed', '7', 'plasma:tan-steelblue', '-resize', `${PHOTO_SIZE.width}x${PHOTO_SIZE.height}!`, ground]);
    }
    console.log(`Making ${missing.length} photos of ${PHOTO_SIZE.width} × ${PHOTO_SIZE.height} in ${DIR}…`);
    const queue = [...missing];
    await Promise.all(
      Array.from({ length: AT_ONCE }, async () => {
        while (queue.length > 0) await makePhotos(ground, queue.splice(0, BATCH));
      }),
    );
  }
  return Array.from({ length: count }, (_, index) => photoPath(index));
}
