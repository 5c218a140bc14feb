// Links to videos on the supported services: which service a link belongs to,
// which links a recording card accepts, the card's title and the link that
// opens a video at a given second. Pure computation.

export type VideoServiceId = 'youtube' | 'twitch' | 'streamable' | 'kick';
export type VideoService = VideoServiceId | 'other';

/** The supported services and their display labels, in this order. */
export const VIDEO_SERVICES: Readonly<Record<VideoServiceId, string>> = Object.freeze({
  youtube: 'YouTube',
  twitch: 'Twitch',
  streamable: 'Streamable',
  kick: 'Kick',
});

export interface VideoLink {
  /** The link's normalised text, at most `MAX_VIDEO_LINK_LENGTH` characters. */
  url: string;
  service: VideoService;
  /** The service's label, or the host name for a link of another service. */
  label: string;
}

export const MAX_VIDEO_LINK_LENGTH = 2000;

const SERVICE_DOMAINS: readonly (readonly [VideoServiceId, string])[] = [
  ['youtube', 'youtube.com'],
  ['twitch', 'twitch.tv'],
  ['streamable', 'streamable.com'],
  ['kick', 'kick.com'],
];
const YOUTUBE_SHORT_HOST = 'youtu.be';
const TWITCH_CLIP_HOST = 'clips.twitch.tv';

/** The trimmed text as an http or https URL, or null. */
export function parseHttpUrl(text: string): URL | null {
  let url: URL;
  try {
    url = new URL(text.trim());
  } catch {
    return null;
  }
  return url.protocol === 'http:' || url.protocol === 'https:' ? url : null;
}

function hostMatches(host: string, domain: string): boolean {
  return host === domain || host.endsWith(`.${domain}`);
}

/** The service a link belongs to by its host; every subdomain of a service's domain counts. */
export function videoService(url: URL): VideoService {
  const host = url.hostname.toLowerCase();
  if (host === YOUTUBE_SHORT_HOST) return 'youtube';
  for (const [service, domain] of SERVICE_DOMAINS) {
    if (hostMatches(host, domain)) return service;
  }
  return 'other';
}

/** Any http or https link of at most 2000 characters once normalised; null otherwise. */
export function parseVideoLink(text: string): VideoLink | null {
  const url = parseHttpUrl(text);
  if (url === null || url.href.length > MAX_VIDEO_LINK_LENGTH) return null;
  const service = videoService(url);
  return { url: url.href, service, label: service === 'other' ? url.hostname : VIDEO_SERVICES[service] };
}

/** Whether the text is an http or https link of one of the supported services. */
export function isKnownVideoLink(text: string): boolean {
  const url = parseHttpUrl(text);
  return url !== null && videoService(url) !== 'other';
}

function segmentAfter(segments: readonly string[], word: string): string | undefined {
  const at = segments.indexOf(word);
  return at < 0 ? undefined : segments[at + 1];
}

function firstFilled(...candidates: (string | null | undefined)[]): string | undefined {
  return candidates.find((c): c is string => typeof c === 'string' && c !== '');
}

function videoIdOf(url: URL, service: VideoService): string | undefined {
  const segments = url.pathname.split('/').filter((s) => s !== '');
  const host = url.hostname.toLowerCase();
  switch (service) {
    case 'youtube':
      if (host === YOUTUBE_SHORT_HOST) return firstFilled(segments[0]);
      return firstFilled(
        url.searchParams.get('v'),
        segmentAfter(segments, 'shorts'),
        segmentAfter(segments, 'live'),
        segmentAfter(segments, 'embed'),
      );
    case 'twitch':
      if (host === TWITCH_CLIP_HOST) return firstFilled(segments[0]);
      return firstFilled(segmentAfter(segments, 'videos'), segmentAfter(segments, 'clip'));
    case 'streamable':
      return firstFilled(segments[0] === 'e' ? segments[1] : segments[0]);
    case 'kick':
      return firstFilled(
        segmentAfter(segments, 'videos'),
        segmentAfter(segments, 'clips'),
        url.searchParams.get('clip'),
      );
    default:
      return undefined;
  }
}

/** A link card's title: the label, and the video's id after a blank when the link names one. */
export function videoLinkTitle(link: VideoLink): string {
  const url = parseHttpUrl(link.url);
  const id = url === null ? undefined : videoIdOf(url, link.service);
  return id === undefined ? link.label : `${link.label} ${id}`;
}

/** Twitch's time text: 1h2m3s, 2m3s or 3s, nothing padded. */
export function twitchTime(seconds: number): string {
  const h = Math.floor(seconds / 3600);
  const m = Math.floor((seconds % 3600) / 60);
  const r = seconds % 60;
  if (h > 0) return `${h}h${m}m${r}s`;
  if (m > 0) return `${m}m${r}s`;
  return `${r}s`;
}

/**
 * The link that opens the video at the given second, for the services whose
 * links carry a start time; any other link comes back as it was given.
 */
export function videoLinkAt(text: string, seconds: number): string {
  const url = parseHttpUrl(text);
  if (url === null) return text;
  const s = Number.isFinite(seconds) ? Math.max(0, Math.floor(seconds)) : 0;
  switch (videoService(url)) {
    case 'youtube':
      url.searchParams.set('t', url.hostname === YOUTUBE_SHORT_HOST ? `${s}` : `${s}s`);
      return url.href;
    case 'twitch':
      if (!url.pathname.startsWith('/videos/')) return text;
      url.searchParams.set('t', twitchTime(s));
      return url.href;
    case 'kick':
      url.searchParams.set('t', `${s}`);
      return url.href;
    default:
      return text;
  }
}
