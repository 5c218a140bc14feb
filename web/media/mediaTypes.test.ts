import { describe, expect, it } from 'vitest';
import { MEDIA_ACCEPT, detectMediaKind, mediaExt } from './mediaTypes';

describe('detectMediaKind', () => {
  it.each([
    // name, declared type, expected
    ['film.mkv', 'video/x-matroska', null],
    ['nagranie.mp3', '', { kind: 'audio', mime: 'audio/mpeg' }],
    ['nagranie.mp3', 'application/octet-stream', { kind: 'audio', mime: 'audio/mpeg' }],
    ['NAGRANIE.MP3', '', { kind: 'audio', mime: 'audio/mpeg' }],
    ['rozmowa.bin', 'audio/x-wav', { kind: 'audio', mime: 'audio/wav' }],
    ['rozmowa.wav', ' Audio/Wave ; codecs=1', { kind: 'audio', mime: 'audio/wav' }],
    ['klip.mov', 'video/mp4', { kind: 'video', mime: 'video/mp4' }],
    ['klip.m4v', 'video/x-unknown', { kind: 'video', mime: 'video/mp4' }],
    ['klip.opus', 'audio/x-something', { kind: 'audio', mime: 'audio/ogg' }],
    ['klip', 'video/x-unknown', null],
    ['klip.', '', null],
    ['obraz.png', 'image/png', null],
    ['nagranie.mp3', 'text/plain', null],
    ['nagranie.constructor', '', null],
    ['nagranie.__proto__', 'application/octet-stream', null],
    ['.flac', '', { kind: 'audio', mime: 'audio/flac' }],
    ['a.b.webm', '', { kind: 'video', mime: 'video/webm' }],
  ])('%s declared %j gives %j', (name, type, expected) => {
    expect(detectMediaKind({ name, type })).toEqual(expected);
  });
});

describe('mediaExt', () => {
  it.each([
    ['video/mp4', 'mp4'],
    ['video/webm', 'webm'],
    ['video/quicktime', 'mov'],
    ['audio/wav', 'wav'],
    ['audio/mpeg', 'mp3'],
    ['audio/mp4', 'm4a'],
    ['audio/ogg', 'ogg'],
    ['audio/flac', 'flac'],
    ['audio/x-wav', 'bin'],
    ['video/x-matroska', 'bin'],
    ['VIDEO/MP4', 'bin'],
    ['constructor', 'bin'],
    ['', 'bin'],
  ])('%j is stored as %s', (mime, ext) => {
    expect(mediaExt(mime)).toBe(ext);
  });

  it('stores an aliased declaration under the extension of the type it names', () => {
    const detected = detectMediaKind({ name: 'x', type: 'audio/x-wav' });
    expect(detected && mediaExt(detected.mime)).toBe('wav');
  });
});

it('offers the picker the distinct types and then the dotted extensions', () => {
  expect(MEDIA_ACCEPT).toBe(
    'video/mp4,video/webm,video/quicktime,audio/wav,audio/mpeg,audio/mp4,audio/ogg,audio/flac,' +
      '.mp4,.m4v,.webm,.mov,.wav,.mp3,.m4a,.ogg,.oga,.opus,.flac',
  );
});
