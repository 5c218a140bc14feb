import type { Ref } from 'react';
import type { Point } from '../../model/boardRecords';
import { getOwn } from '../../model/recordHelpers';
import { workspaceStore } from '../../model/workspaceStore';
import { insertPhotos } from '../insertPhotos';

export const PHOTO_ACCEPT = 'image/png,image/jpeg,image/webp,image/gif';

/** The first photo's top-left corner lies this far left of and above the centre. */
export const FIRST_PHOTO_OFFSET = { x: 160, y: 120 };

export interface PhotoFileInputProps {
  testId: string;
  /** The centre of the visible board at the moment the files are chosen. */
  centre(): Point | null;
  ref?: Ref<HTMLInputElement>;
}

/** A hidden chooser of photo files; the same file chosen twice is inserted twice. */
export function PhotoFileInput({ testId, centre, ref }: PhotoFileInputProps) {
  return (
    <input
      ref={ref}
      type="file"
      hidden
      multiple
      accept={PHOTO_ACCEPT}
      data-testid={testId}
      onChange={(event) => {
        const files = Array.from(event.currentTarget.files ?? []);
        event.currentTarget.value = '';
        const { boards, activeBoardId } = workspaceStore.getState();
        if (files.length === 0 || !getOwn(boards, activeBoardId)) return;
        const point = centre();
        if (point === null) return;
        void insertPhotos(files, { x: point.x - FIRST_PHOTO_OFFSET.x, y: point.y - FIRST_PHOTO_OFFSET.y });
      }}
    />
  );
}
