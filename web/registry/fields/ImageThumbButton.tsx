// One image of the photo field's library grid.
import { useImageUrl } from '../../media/useImageUrl';
import type { ImageRecord } from '../../model/registryRecords';

export interface ImageThumbButtonProps {
  rec: ImageRecord;
  onPick(id: string): void;
}

export function ImageThumbButton({ rec, onPick }: ImageThumbButtonProps) {
  const url = useImageUrl(rec.id);
  return (
    <li>
      <button type="button" className="pe-thumb" aria-label={`Wybierz zdjęcie ${rec.name}`} onClick={() => onPick(rec.id)}>
        {url ? <img src={url} alt="" loading="lazy" decoding="async" /> : <span className="lib-ph" />}
      </button>
    </li>
  );
}
