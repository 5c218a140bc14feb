// What a recording card says: its kind, the sign square of a video link's
// service, the meta line under the title and the badge of its event.
import type { RecordingElement } from '../model/boardRecords';
import type { MediaRecord } from '../model/registryRecords';
import { parseVideoLink, type VideoService } from '../media/videoLinks';
import { dateTimeParts } from '../model/dateTime';
import { urlHost } from './displayFormats';
import { formatFileSize } from '../media/fileSize';
import { formatMomentTime } from '../media/moments';
import type { RecordingKind } from './recordingLayout';

export const MISSING_RECORDING_TEXT = 'Brak pliku nagrania';

export interface PlatformBadge {
  fill: string;
  sign: string;
  ink: string;
}

export const PLATFORM_BADGES: Readonly<Record<VideoService, PlatformBadge>> = Object.freeze({
  youtube: { fill: '#e62117', sign: '▶', ink: '#ffffff' },
  twitch: { fill: '#9146ff', sign: 'T', ink: '#ffffff' },
  streamable: { fill: '#0f90fa', sign: 'S', ink: '#ffffff' },
  kick: { fill: '#53fc18', sign: 'K', ink: '#0b0e0f' },
  other: { fill: '#5b6673', sign: '🔗', ink: '#ffffff' },
});

/**
 * A link without a file; else the file's kind, guessed from the card's
 * height (a video card is made taller) while the record is not known yet.
 */
export function recordingKind(el: Pick<RecordingElement, 'mediaId' | 'height'>, rec: MediaRecord | null): RecordingKind {
  if (el.mediaId === undefined) return 'link';
  if (rec !== null) return rec.kind;
  return el.height >= 180 ? 'video' : 'audio';
}

/** The badge of a video link's service, `other` for a link no service claims. */
export function linkBadge(url: string | undefined): PlatformBadge {
  return PLATFORM_BADGES[parseVideoLink(url ?? '')?.service ?? 'other'];
}

/** The line under the title: a link's host; an audio file's duration and size, or that it is missing. */
export function recordingMeta(
  kind: RecordingKind,
  el: Pick<RecordingElement, 'url'>,
  rec: MediaRecord | null,
  missing: boolean,
): string | null {
  if (kind === 'link') return urlHost(el.url ?? '');
  if (kind === 'video') return null;
  if (missing) return MISSING_RECORDING_TEXT;
  if (rec === null) return '';
  const parts = [rec.duration > 0 ? formatMomentTime(rec.duration) : '', formatFileSize(rec.size)];
  return parts.filter((part) => part !== '').join(' · ');
}

/** "📅 " and the event's start as date and time, or "📅 Bez daty". */
export function eventBadgeText(start: number | null): string {
  if (start === null) return '📅 Bez daty';
  const { date, time } = dateTimeParts(start);
  return `📅 ${date} ${time}`;
}
