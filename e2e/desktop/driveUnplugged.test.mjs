// The drive holding the storage folder pulled out while the native program
// works on it, and put back (where the machine lets the test mount, as root):
// the window says so, nothing is written on the disk beneath, and every
// change is written once the drive is back.
import { test } from 'node:test';
import { awayAndBack, mountPointOf, NO_MOUNT, plugIn, pullOut, rootGoneBed, storeOf } from './rootGoneSteps.mjs';

const bed = rootGoneBed();

test('the drive holding the storage folder pulled out and put back: said, nothing written on the disk beneath, every change written once it is back', { skip: NO_MOUNT }, async () => {
  await awayAndBack(bed, {
    name: 'root-unmounted',
    onDrive: true,
    leave: (root) => pullOut(bed, mountPointOf(root)),
    back: (root) => plugIn(bed, storeOf(root), mountPointOf(root)),
    // The mount point on the disk beneath: it stays empty.
    watched: mountPointOf,
  });
});
