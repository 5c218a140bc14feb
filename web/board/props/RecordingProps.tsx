// The recording sections of the properties panel: the card's title, link or
// file, its moments and its case event.
import { useRecordingFile } from '../../cards/useRecordingFile';
import type { RecordingKind } from '../../cards/recordingLayout';
import type { Board, RecordingElement } from '../../model/boardRecords';
import { openExternalUrl } from '../../model/mediaFiles';
import { openRecordingPlayer } from '../../library/recordingPlayerStore';
import { videoLinkAt } from '../../media/videoLinks';
import { PanelSection } from '../../registry/fields/PanelSection';
import { useElementPatch } from '../livePatch';
import { CardTitleField } from './CardTitleField';
import { MomentsEditor } from '../player/MomentsEditor';
import { patchMoments } from '../player/momentsPatch';
import { RecordingEventProps } from './RecordingEventProps';
import { RecordingFileProps } from './RecordingFileProps';
import { RecordingLinkProps } from './RecordingLinkProps';

export function RecordingProps({ element, board }: { element: RecordingElement; board: Board }) {
  const live = useElementPatch(element.id);
  const file = useRecordingFile(element.url === undefined ? element.mediaId : undefined);
  const { url } = element;
  const kind: RecordingKind = url !== undefined ? 'link' : (file.rec?.kind ?? 'audio');
  return (
    <>
      <PanelSection title="Nagranie">
        <CardTitleField title={element.title} live={live} />
        <div className="props-actions">
          <button type="button" onClick={() => openRecordingPlayer(element.id)}>
            ▶ Odtwórz
          </button>
        </div>
        {url !== undefined ? (
          <RecordingLinkProps element={{ ...element, url }} />
        ) : (
          element.mediaId !== undefined && <RecordingFileProps file={file} />
        )}
      </PanelSection>
      <PanelSection title="Momenty">
        <MomentsEditor
          moments={element.moments}
          onChange={(moments) => patchMoments(board.id, element.id, moments)}
          onOpenAt={url === undefined ? undefined : (seconds) => openExternalUrl(videoLinkAt(url, seconds))}
        />
      </PanelSection>
      <PanelSection title="Wydarzenie">
        <RecordingEventProps element={element} board={board} kind={kind} />
      </PanelSection>
    </>
  );
}
