// What "Wklej ze schowka" takes from the system clipboard: the first picture
// (a stored type as it is, any other converted to PNG), else an image address.
import { parseImageUrl, pickClipboardType } from '../../media/imageLink';
import { IMAGE_MIME_TYPES } from '../../media/imageMimeTypes';
import { convertToPng } from './convertToPng';

export type ClipboardPhoto = { kind: 'file'; file: File } | { kind: 'link'; url: URL };

/** The part of the asynchronous clipboard that is read here. */
export interface ClipboardSource {
  read?(): Promise<readonly Pick<ClipboardItem, 'types' | 'getType'>[]>;
  readText?(): Promise<string>;
}

const CLIPBOARD_FILE_STEM = 'schowek';

function isStoredType(type: string): boolean {
  return (IMAGE_MIME_TYPES as readonly string[]).includes(type);
}

/**
 * The clipboard's picture or image address, or null when it holds neither.
 * A clipboard that cannot be reached rejects; a picture that cannot be
 * converted rejects with the conversion's `ImageImportError`.
 */
export async function readClipboardPhoto(
  clipboard: ClipboardSource | undefined,
  toPng: (blob: Blob) => Promise<Blob> = convertToPng,
): Promise<ClipboardPhoto | null> {
  if (!clipboard) throw new Error('no clipboard');
  if (typeof clipboard.read === 'function') {
    for (const item of await clipboard.read()) {
      const type = pickClipboardType(item.types);
      if (type === null) continue;
      const blob = await item.getType(type);
      if (isStoredType(type)) {
        return { kind: 'file', file: new File([blob], `${CLIPBOARD_FILE_STEM}.${type.slice('image/'.length)}`, { type }) };
      }
      const png = await toPng(blob);
      return { kind: 'file', file: new File([png], `${CLIPBOARD_FILE_STEM}.png`, { type: 'image/png' }) };
    }
  }
  if (typeof clipboard.readText !== 'function') throw new Error('no clipboard text');
  const url = parseImageUrl(await clipboard.readText());
  return url ? { kind: 'link', url } : null;
}
