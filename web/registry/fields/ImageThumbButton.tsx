// One image of the photo field's library grid: its small copy, asked for once
// the entry comes near the visible part of the grid.
import { useImageThumb } from '../../media/useImageThumb';
import type { ImageRecord } from '../../model/registryRecords';
import { useNearViewport } from '../../ui/useNearViewport';

export interface ImageThumbButtonProps {
  rec: ImageRecord;
  onPick(id: string): void;
}

export function ImageThumbButton({ rec, onPick }: ImageThumbButtonProps) {
  const [ref, nearness] = useNearViewport<HTMLLIElement>();
  const url = useImageThumb(rec.id, nearness);
  return (
    <li ref={ref}>
      <button type="button" className="pe-thumb" aria-label={`Wybierz zdjęcie ${rec.name}`} onClick={() => onPick(rec.id)}>
        {url ? <img src={url} alt="" loading="lazy" decoding="async" /> : <span className="lib-ph" />}
      </button>
    </li>
  );
}
