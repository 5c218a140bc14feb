import { describe, expect, it } from 'vitest';
import { splitImageReply } from './imageReply';

const bytes = (...parts: (string | number[])[]) =>
  new Uint8Array(parts.flatMap((part) => (typeof part === 'string' ? [...new TextEncoder().encode(part)] : part)));

describe('the image download reply', () => {
  it.each<[string, Uint8Array, string, string, number[]]>([
    ['plain', bytes('image/png\nhttps://a.pl/x.png\n', [137, 80, 78, 71]), 'image/png', 'https://a.pl/x.png', [137, 80, 78, 71]],
    ['LF bytes inside the image', bytes('image/gif\nhttps://a.pl/ż\n', [10, 10, 1, 10]), 'image/gif', 'https://a.pl/ż', [10, 10, 1, 10]],
    ['no image bytes', bytes('image/webp\nhttps://a.pl/\n'), 'image/webp', 'https://a.pl/', []],
    ['an empty address', bytes('image/jpeg\n\n', [255]), 'image/jpeg', '', [255]],
  ])('%s', (_name, reply, mime, url, image) => {
    const fetched = splitImageReply(reply);
    expect(fetched.mime).toBe(mime);
    expect(fetched.url).toBe(url);
    expect([...fetched.bytes]).toEqual(image);
    // A view on the reply's own bytes, not a copy.
    expect(fetched.bytes.buffer).toBe(reply.buffer);
  });

  it.each([
    ['no LF', bytes('image/png')],
    ['one LF', bytes('image/png\nhttps://a.pl/x.png')],
    ['nothing', bytes()],
  ])('refuses a reply with %s', (_name, reply) => {
    expect(() => splitImageReply(reply)).toThrow('Program odpowiedział na pobranie obrazu danymi w nieoczekiwanej postaci.');
  });
});
