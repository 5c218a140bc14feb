// A photo of the photos drawer: its picture and name; it drags as the image.
import type { ImageRecord } from '../model/registryRecords';
import { useImageUrl } from '../media/useImageUrl';
import { insertLibraryImage } from '../registry/libraryInsert';
import { DND_IMAGE, startLibraryDrag } from '../ui/dragTypes';
import { InsertButton } from './InsertButton';
import { insertAtViewCenter } from './insertAtViewCenter';

export function LibraryImageThumb({ rec, canInsert }: { rec: ImageRecord; canInsert: boolean }) {
  const url = useImageUrl(rec.id);
  return (
    <li className="lib-thumb" draggable onDragStart={(drag) => startLibraryDrag(drag.dataTransfer, DND_IMAGE, rec.id)}>
      {url ? <img src={url} alt={rec.name} loading="lazy" decoding="async" draggable={false} /> : <span className="lib-ph" />}
      <span className="lib-name" title={rec.name}>
        {rec.name}
      </span>
      <InsertButton
        label={`Wstaw zdjęcie ${rec.name}`}
        disabled={!canInsert}
        onInsert={() => insertAtViewCenter(insertLibraryImage, rec.id)}
      />
    </li>
  );
}
