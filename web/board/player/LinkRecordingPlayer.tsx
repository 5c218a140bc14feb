// The player of a video link: the link opened in the system browser, whole or
// at a moment; nothing is played inside the page.
import type { RecordingElement, RecordingMoment } from '../../model/boardRecords';
import { openExternalUrl } from '../../model/mediaFiles';
import { videoLinkAt } from '../../media/videoLinks';
import { MomentsEditor } from './MomentsEditor';

export interface LinkRecordingPlayerProps {
  el: RecordingElement;
  url: string;
  onMoments: (moments: RecordingMoment[]) => void;
}

export function LinkRecordingPlayer({ el, url, onMoments }: LinkRecordingPlayerProps) {
  return (
    <>
      <div className="player-media player-link">
        <p className="player-url">{url}</p>
        <button type="button" className="primary" onClick={() => openExternalUrl(url)}>
          Otwórz w przeglądarce
        </button>
      </div>
      <div className="player-moments">
        <h3>Momenty</h3>
        <MomentsEditor
          moments={el.moments}
          onChange={onMoments}
          onOpenAt={(seconds) => openExternalUrl(videoLinkAt(url, seconds))}
        />
      </div>
    </>
  );
}
