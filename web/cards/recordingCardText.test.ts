import { describe, expect, it } from 'vitest';
import type { MediaRecord } from '../model/registryRecords';
import { eventBadgeText, linkBadge, recordingKind, recordingMeta } from './recordingCardText';

const media = (patch: Partial<MediaRecord> = {}): MediaRecord => ({
  id: 'm',
  caseId: 'c',
  kind: 'audio',
  mime: 'audio/mpeg',
  name: 'rozmowa.mp3',
  size: 2 * 1048576,
  duration: 95,
  posterImageId: null,
  createdAt: 1,
  ...patch,
});

describe('recordingKind', () => {
  it.each([
    ['a link without a file', { url: 'https://youtu.be/x', height: 300 }, null, 'link'],
    ['the record decides', { mediaId: 'm', height: 300 }, media({ kind: 'audio' }), 'audio'],
    ['unknown record on a tall card: video', { mediaId: 'm', height: 180 }, null, 'video'],
    ['unknown record on a short card: audio', { mediaId: 'm', height: 179 }, null, 'audio'],
  ] as const)('%s', (_name, el, rec, expected) => {
    expect(recordingKind(el, rec)).toBe(expected);
  });
});

describe('linkBadge', () => {
  it.each([
    ['https://www.youtube.com/watch?v=abc', '#e62117', '▶', '#ffffff'],
    ['https://clips.twitch.tv/x', '#9146ff', 'T', '#ffffff'],
    ['https://kick.com/v', '#53fc18', 'K', '#0b0e0f'],
    ['https://nagrania.example.org/film', '#5b6673', '🔗', '#ffffff'],
    [undefined, '#5b6673', '🔗', '#ffffff'],
  ])('%s', (url, fill, sign, ink) => {
    expect(linkBadge(url)).toEqual({ fill, sign, ink });
  });
});

describe('recordingMeta', () => {
  it.each([
    ['a link: its host', 'link', { url: 'https://www.nagrania.example.org/a?b=1' }, null, false, 'nagrania.example.org'],
    ['audio: duration and size', 'audio', {}, media(), false, '1:35 · 2,0 MB'],
    ['audio of duration 0: the size alone', 'audio', {}, media({ duration: 0 }), false, '2,0 MB'],
    ['audio without its file', 'audio', {}, media(), true, 'Brak pliku nagrania'],
    ['audio not known yet', 'audio', {}, null, false, ''],
    ['video: none', 'video', {}, media({ kind: 'video' }), false, null],
  ] as const)('%s', (_name, kind, el, rec, missing, expected) => {
    expect(recordingMeta(kind, el, rec, missing)).toBe(expected);
  });
});

describe('eventBadgeText', () => {
  it('shows the start date and time, or that there is none', () => {
    expect(eventBadgeText(new Date(2024, 2, 7, 9, 5).getTime())).toBe('📅 07.03.2024 09:05');
    expect(eventBadgeText(null)).toBe('📅 Bez daty');
  });
});
