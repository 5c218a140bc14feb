import { describe, expect, it } from 'vitest';
import { takeDatabaseLease } from './databaseLease';

let counter = 0;

describe('takeDatabaseLease', () => {
  it('tells the window that held the lease, once, when another takes it', async () => {
    const name = `lease-${(counter += 1)}`;
    const first = await takeDatabaseLease(name);
    const heard: string[] = [];
    first.onLost(() => heard.push('pierwsze'));
    const second = await takeDatabaseLease(name);
    second.onLost(() => heard.push('drugie'));
    expect(heard).toEqual(['pierwsze']);
    // Told at once to a listener that comes late.
    first.onLost(() => heard.push('pierwsze później'));
    expect(heard).toEqual(['pierwsze', 'pierwsze później']);
    await takeDatabaseLease(name);
    expect(heard).toEqual(['pierwsze', 'pierwsze później', 'drugie']);
  });

  it('a released lease tells nobody when it is taken again', async () => {
    const name = `lease-${(counter += 1)}`;
    const first = await takeDatabaseLease(name);
    let told = false;
    first.onLost(() => (told = true));
    first.release();
    await takeDatabaseLease(name);
    expect(told).toBe(false);
  });
});
