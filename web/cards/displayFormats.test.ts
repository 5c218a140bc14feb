import { describe, expect, it } from 'vitest';
import { urlHost } from './displayFormats';

describe('urlHost', () => {
  it.each([
    ['http://WWW.Example.com/a?b', 'example.com'],
    ['https://www.youtube.com/watch?v=x', 'youtube.com'],
    ['https://wwwx.pl/', 'wwwx.pl'],
    ['https://sub.www.pl/', 'sub.www.pl'],
    ['to nie jest adres', ''],
    ['', ''],
  ])('%j: %j', (url, host) => {
    expect(urlHost(url)).toBe(host);
  });
});
