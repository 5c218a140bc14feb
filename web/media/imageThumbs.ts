// The page's thumbnails of stored images (see thumbMaker): pictures read from
// the local database, shrunk by the canvas, kept as object addresses.
import { dbGetImage } from '../model/persistence';
import { shrinkToThumb } from './shrinkToThumb';
import { ThumbMaker, type ThumbRequest } from './thumbMaker';

const thumbs = new ThumbMaker({
  readPicture: async (id) => {
    const record = await dbGetImage(id);
    return record !== undefined && record.blob instanceof Blob ? record.blob : undefined;
  },
  shrink: shrinkToThumb,
  createUrl: (blob) => URL.createObjectURL(blob),
  revokeUrl: (url) => URL.revokeObjectURL(url),
});

/** The address of the image's thumbnail when it has been made. */
export function peekThumbUrl(id: string): string | undefined {
  return thumbs.peek(id);
}

/** Asks for the image's thumbnail, urgently for a picture in sight; cancel the request when it is no longer wanted. */
export function requestThumbUrl(id: string, isUrgent = false): ThumbRequest {
  return thumbs.request(id, isUrgent);
}

/** Releases and forgets the thumbnails of those images. */
export function releaseThumbs(ids: readonly string[]): void {
  thumbs.release(ids);
}
