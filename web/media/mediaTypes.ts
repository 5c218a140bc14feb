// Which files are recordings, of which kind, and under which extension their
// bytes are stored. The tables are maps: names and types come from outside and
// must never reach an object's inherited members.

export type MediaKind = 'video' | 'audio';

export interface DetectedMedia {
  kind: MediaKind;
  mime: string;
}

/** File extension (lower case, no dot) to media type, in the order the picker lists them. */
export const MEDIA_EXT_MIME: ReadonlyMap<string, string> = new Map([
  ['mp4', 'video/mp4'],
  ['m4v', 'video/mp4'],
  ['webm', 'video/webm'],
  ['mov', 'video/quicktime'],
  ['wav', 'audio/wav'],
  ['mp3', 'audio/mpeg'],
  ['m4a', 'audio/mp4'],
  ['ogg', 'audio/ogg'],
  ['oga', 'audio/ogg'],
  ['opus', 'audio/ogg'],
  ['flac', 'audio/flac'],
]);

/** Declared types that name one of the known types another way. */
export const MEDIA_MIME_ALIASES: ReadonlyMap<string, string> = new Map([
  ['audio/x-wav', 'audio/wav'],
  ['audio/wave', 'audio/wav'],
  ['audio/vnd.wave', 'audio/wav'],
  ['audio/mp3', 'audio/mpeg'],
  ['audio/x-m4a', 'audio/mp4'],
  ['audio/opus', 'audio/ogg'],
  ['audio/x-flac', 'audio/flac'],
  ['video/x-m4v', 'video/mp4'],
]);

/** The known media types and the extension their bytes are stored under. */
export const MEDIA_MIME_EXT: ReadonlyMap<string, string> = new Map([
  ['video/mp4', 'mp4'],
  ['video/webm', 'webm'],
  ['video/quicktime', 'mov'],
  ['audio/wav', 'wav'],
  ['audio/mpeg', 'mp3'],
  ['audio/mp4', 'm4a'],
  ['audio/ogg', 'ogg'],
  ['audio/flac', 'flac'],
]);

/** The accept list of the recording file picker: the distinct types, then the dotted extensions. */
export const MEDIA_ACCEPT: string = [
  ...new Set(MEDIA_EXT_MIME.values()),
  ...[...MEDIA_EXT_MIME.keys()].map((ext) => `.${ext}`),
].join(',');

function extensionType(name: string): string {
  const dot = name.lastIndexOf('.');
  if (dot < 0) return '';
  return MEDIA_EXT_MIME.get(name.slice(dot + 1).toLowerCase()) ?? '';
}

/**
 * The kind and stored type of a recording file, or null when the file is no
 * recording. A known declared type wins over the name's extension; an empty,
 * generic or unknown video/audio type falls back to the extension.
 */
export function detectMediaKind(file: { readonly name: string; readonly type: string }): DetectedMedia | null {
  const declared = file.type.split(';', 1)[0].trim().toLowerCase();
  let mime = MEDIA_MIME_ALIASES.get(declared) ?? declared;
  const isMediaType = mime.startsWith('video/') || mime.startsWith('audio/');
  if (!isMediaType && mime !== '' && mime !== 'application/octet-stream') return null;
  if (!MEDIA_MIME_EXT.has(mime)) mime = extensionType(file.name);
  if (mime.startsWith('video/')) return { kind: 'video', mime };
  if (mime.startsWith('audio/')) return { kind: 'audio', mime };
  return null;
}

/** The extension a recording's bytes are stored under; "bin" for a type outside the table. */
export function mediaExt(mime: string): string {
  return MEDIA_MIME_EXT.get(mime) ?? 'bin';
}
