import { describe, expect, it } from 'vitest';
import { MemoryFolderFs } from './memoryFolderFs';

describe('MemoryFolderFs crash point', () => {
  it.each([
    ['writeText', (fs: MemoryFolderFs) => fs.writeText('/d/a', 'abcdef'), '/d/a', 'abc'],
    ['writeBytes', (fs: MemoryFolderFs) => fs.writeBytes('/d/a', new TextEncoder().encode('abcd')), '/d/a', 'ab'],
    ['appendBytes', (fs: MemoryFolderFs) => fs.appendBytes('/d/stary', new TextEncoder().encode('abcd')), '/d/stary', 'stary!ab'],
    ['copy', (fs: MemoryFolderFs) => fs.copy('/d/stary', '/d/kopia'), '/d/kopia', 'sta'],
  ] as const)('leaves half of what %s was writing, and nothing later acts', async (_op, cut, path, left) => {
    const fs = new MemoryFolderFs('/d');
    fs.putText('/d/stary', 'stary!');
    await fs.writeText('/d/przed', 'x');
    fs.crashAt(2);
    await fs.exists('/d/przed');
    await expect(cut(fs)).rejects.toMatch(/przerwany/);
    expect(fs.text(path)).toBe(left);
    await expect(fs.remove('/d/przed')).rejects.toMatch(/przerwany/);
    await expect(fs.exists('/d/przed')).rejects.toMatch(/przerwany/);
    expect(fs.operationsSinceMark()).toBe(4);
    const restarted = fs.clone();
    expect(await restarted.exists('/d/przed')).toBe(true);
    expect(restarted.text(path)).toBe(left);
  });
});
