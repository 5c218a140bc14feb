import { describe, expect, it } from 'vitest';
import {
  isKnownVideoLink,
  parseHttpUrl,
  parseVideoLink,
  twitchTime,
  videoLinkAt,
  videoLinkTitle,
  videoService,
} from './videoLinks';

describe('parseHttpUrl', () => {
  it.each([
    ['  https://example.com/a  ', 'https://example.com/a'],
    ['HTTP://Example.COM', 'http://example.com/'],
    ['ftp://example.com/', null],
    ['javascript:alert(1)', null],
    ['file:///etc/passwd', null],
    ['example.com', null],
    ['', null],
  ])('%j gives %j', (text, href) => {
    expect(parseHttpUrl(text)?.href ?? null).toBe(href);
  });
});

describe('videoService', () => {
  it.each([
    ['https://www.youtube.com/watch?v=abc', 'youtube'],
    ['https://m.YouTube.com/shorts/x', 'youtube'],
    ['https://youtube.com/', 'youtube'],
    ['https://youtu.be/abc', 'youtube'],
    ['https://www.youtu.be/abc', 'other'],
    ['https://notyoutube.com/watch?v=abc', 'other'],
    ['https://youtube.com.example.org/watch?v=abc', 'other'],
    ['https://www.twitch.tv/videos/1', 'twitch'],
    ['https://clips.twitch.tv/Clip', 'twitch'],
    ['https://streamable.com/abc', 'streamable'],
    ['https://kick.com/user', 'kick'],
    ['https://vimeo.com/1', 'other'],
  ])('%s belongs to %s', (text, service) => {
    expect(videoService(new URL(text))).toBe(service);
  });
});

describe('parseVideoLink and isKnownVideoLink', () => {
  const prefix = 'https://example.com/';
  const atLimit = prefix + 'a'.repeat(2000 - prefix.length);
  const overLimit = atLimit + 'a';
  const knownOverLimit = 'https://youtu.be/' + 'a'.repeat(2000);

  it.each([
    ['a short YouTube link with blanks', ' https://youtu.be/abc ', { url: 'https://youtu.be/abc', service: 'youtube', label: 'YouTube' }, true],
    ['a link of another service', 'https://Vimeo.com/12', { url: 'https://vimeo.com/12', service: 'other', label: 'vimeo.com' }, false],
    ['a link of 2000 characters', atLimit, { url: atLimit, service: 'other', label: 'example.com' }, false],
    ['a link of 2001 characters', overLimit, null, false],
    ['a known link over 2000 characters', knownOverLimit, null, true],
    ['a mail address', 'mailto:a@b.pl', null, false],
    ['plain text', 'nie link', null, false],
  ])('%s', (_label, text, link, known) => {
    expect(parseVideoLink(text)).toEqual(link);
    expect(isKnownVideoLink(text)).toBe(known);
  });

  it('measures the normalised text, not the typed one', () => {
    // A blank becomes %20 when the URL is serialised: 1999 typed characters become 2001.
    const typed = prefix + 'a'.repeat(2000 - prefix.length - 3) + ' b';
    expect(typed.length).toBe(1999);
    expect(parseVideoLink(typed)).toBeNull();
  });
});

describe('videoLinkTitle', () => {
  it.each([
    ['https://youtu.be/dQw4w9WgXcQ?t=3', 'YouTube dQw4w9WgXcQ'],
    ['https://www.youtube.com/watch?v=abc&list=x', 'YouTube abc'],
    ['https://www.youtube.com/watch?v=&feature=x', 'YouTube'],
    ['https://www.youtube.com/shorts/s1', 'YouTube s1'],
    ['https://www.youtube.com/live/l1', 'YouTube l1'],
    ['https://www.youtube.com/embed/e1', 'YouTube e1'],
    ['https://www.youtube.com/live/', 'YouTube'],
    ['https://www.youtube.com/@kanal', 'YouTube'],
    ['https://clips.twitch.tv/FunnyClip', 'Twitch FunnyClip'],
    ['https://www.twitch.tv/videos/123456', 'Twitch 123456'],
    ['https://www.twitch.tv/kanal/clip/Clip2', 'Twitch Clip2'],
    ['https://www.twitch.tv/kanal', 'Twitch'],
    ['https://streamable.com/e/xyz', 'Streamable xyz'],
    ['https://streamable.com/xyz', 'Streamable xyz'],
    ['https://streamable.com/e', 'Streamable'],
    ['https://kick.com/kanal/videos/v1', 'Kick v1'],
    ['https://kick.com/kanal/clips/c1', 'Kick c1'],
    ['https://kick.com/kanal?clip=c2', 'Kick c2'],
    ['https://kick.com/kanal', 'Kick'],
    ['https://vimeo.com/123', 'vimeo.com'],
  ])('%s is titled %j', (text, title) => {
    const link = parseVideoLink(text);
    expect(link).not.toBeNull();
    expect(videoLinkTitle(link!)).toBe(title);
  });
});

it.each([
  [3723, '1h2m3s'],
  [3600, '1h0m0s'],
  [123, '2m3s'],
  [60, '1m0s'],
  [3, '3s'],
  [0, '0s'],
  [90061, '25h1m1s'],
])('twitchTime(%d) is %s', (s, text) => {
  expect(twitchTime(s)).toBe(text);
});

describe('videoLinkAt', () => {
  it.each([
    ['https://youtu.be/abc', 75, 'https://youtu.be/abc?t=75'],
    ['https://youtu.be/abc?t=10', 5.9, 'https://youtu.be/abc?t=5'],
    ['https://www.youtube.com/watch?v=abc&t=10s', 75, 'https://www.youtube.com/watch?v=abc&t=75s'],
    ['https://www.youtube.com/watch?t=1&v=abc&t=2', 3, 'https://www.youtube.com/watch?t=3s&v=abc'],
    ['https://www.twitch.tv/videos/1', 59.9, 'https://www.twitch.tv/videos/1?t=59s'],
    ['https://www.twitch.tv/videos/1?t=1s', 3723, 'https://www.twitch.tv/videos/1?t=1h2m3s'],
    ['https://www.twitch.tv/kanal', 30, 'https://www.twitch.tv/kanal'],
    ['https://clips.twitch.tv/Clip', 30, 'https://clips.twitch.tv/Clip'],
    ['https://kick.com/kanal/videos/v1', -5, 'https://kick.com/kanal/videos/v1?t=0'],
    ['https://streamable.com/xyz', 30, 'https://streamable.com/xyz'],
    ['https://vimeo.com/1', 30, 'https://vimeo.com/1'],
    ['nie link', 30, 'nie link'],
    ['https://kick.com/k', Number.NaN, 'https://kick.com/k?t=0'],
  ])('%s at %d s gives %s', (text, seconds, expected) => {
    expect(videoLinkAt(text, seconds)).toBe(expected);
  });
});
