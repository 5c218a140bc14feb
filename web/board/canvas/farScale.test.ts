import { describe, expect, it } from 'vitest';
import { FAR_SCALE, isFarScale } from './farScale';

describe('the far-out scale', () => {
  it('draws in full at the threshold and above, from pictures only below it', () => {
    expect(isFarScale(FAR_SCALE)).toBe(false);
    expect(isFarScale(0.25)).toBe(false);
    expect(isFarScale(FAR_SCALE - 1e-9)).toBe(true);
    expect(isFarScale(0.2)).toBe(true);
  });
});
