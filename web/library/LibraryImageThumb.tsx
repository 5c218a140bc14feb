// A photo of the photos drawer: its small copy, asked for once the entry comes
// near the visible part of the list, and its name; it drags as the image.
import type { ImageRecord } from '../model/registryRecords';
import { useImageThumb } from '../media/useImageThumb';
import { insertLibraryImage } from '../registry/libraryInsert';
import { DND_IMAGE, startLibraryDrag } from '../ui/dragTypes';
import { useNearViewport } from '../ui/useNearViewport';
import { InsertButton } from './InsertButton';
import { insertAtViewCenter } from './insertAtViewCenter';

export function LibraryImageThumb({ rec, canInsert }: { rec: ImageRecord; canInsert: boolean }) {
  const [ref, nearness] = useNearViewport<HTMLLIElement>();
  const url = useImageThumb(rec.id, nearness);
  return (
    <li ref={ref} className="lib-thumb" draggable onDragStart={(drag) => startLibraryDrag(drag.dataTransfer, DND_IMAGE, rec.id)}>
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
