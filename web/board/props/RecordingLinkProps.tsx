// The address of a linked video: checked when the field is left or on Enter,
// and opened in the system browser.
import { useState } from 'react';
import type { RecordingElement } from '../../model/boardRecords';
import { openExternalUrl } from '../../model/mediaFiles';
import { parseVideoLink } from '../../media/videoLinks';
import { useElementPatch } from '../livePatch';
import { RECORDING_LINK_ERROR } from '../RecordingInsertDialog';

export function RecordingLinkProps({ element }: { element: RecordingElement & { url: string } }) {
  const live = useElementPatch(element.id);
  const [typed, setTyped] = useState<string | undefined>(undefined);
  const [isInvalid, setInvalid] = useState(false);

  const commit = () => {
    if (typed === undefined) return;
    const link = parseVideoLink(typed);
    if (link === null) {
      setInvalid(true);
      return;
    }
    setInvalid(false);
    setTyped(undefined);
    if (link.url !== element.url) live.patch({ url: link.url });
  };

  return (
    <>
      <label>
        Adres
        <input
          type="url"
          aria-label="Adres nagrania"
          value={typed ?? element.url}
          aria-invalid={isInvalid || undefined}
          onChange={(event) => setTyped(event.target.value)}
          onBlur={commit}
          onKeyDown={(event) => {
            if (event.key === 'Enter' && !event.nativeEvent.isComposing) commit();
          }}
        />
      </label>
      {isInvalid && (
        <p className="field-error" role="alert">
          {RECORDING_LINK_ERROR}
        </p>
      )}
      <div className="props-actions">
        <button type="button" onClick={() => openExternalUrl(element.url)}>
          Otwórz w przeglądarce
        </button>
      </div>
    </>
  );
}
