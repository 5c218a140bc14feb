import { describe, expect, it } from 'vitest';
import { formatDecimalComma, formatFileSize } from './fileSize';

describe('formatFileSize', () => {
  it.each([
    [0, '1 KB'],
    [1023, '1 KB'],
    [1536, '2 KB'],
    [1048575, '1024 KB'],
    [1048576, '1,0 MB'],
    [13107200, '12,5 MB'],
    [1073741823, '1024,0 MB'],
    [1073741824, '1,0 GB'],
    [3 * 1073741824, '3,0 GB'],
  ])('%i bytes: %s', (bytes, text) => {
    expect(formatFileSize(bytes)).toBe(text);
  });
});

describe('formatDecimalComma', () => {
  it.each([
    [12.5, '12,5'],
    [3, '3,0'],
    [0.04, '0,0'],
    [2.25, '2,3'],
  ])('%f: %s', (value, text) => {
    expect(formatDecimalComma(value)).toBe(text);
  });
});
