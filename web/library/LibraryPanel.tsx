// The content of a library drawer: a search box with the drawer's own
// controls on top, the listed records below.
import { useState } from 'react';
import { useLibrary } from '../media/libraryStore';
import { IMAGES_ARRIVING_TEXT, useImagesArriving } from '../media/useImagesArriving';
import { useOpenDocCase } from '../registry/useOpenDocCase';
import { LibraryFrame, useCanInsert } from './LibraryFrame';
import { LibraryImageThumb } from './LibraryImageThumb';
import { LibraryRecordingItem } from './LibraryRecordingItem';
import { searchByName, searchKey } from './librarySearch';
import { PersonsLibrary } from './PersonsLibrary';
import { PlacesLibrary } from './PlacesLibrary';

export type LibraryTabId = 'images' | 'recordings' | 'persons' | 'places';

/** The lists wait for the folder's images still on their way; meanwhile they say so. */
function ArrivingNote() {
  return useImagesArriving() ? (
    <p className="lib-arriving" role="status">
      {IMAGES_ARRIVING_TEXT}
    </p>
  ) : null;
}

function ImagesLibrary() {
  const [query, setQuery] = useState('');
  const images = useLibrary((s) => s.images);
  const canInsert = useCanInsert();
  const listed = searchByName(images, searchKey(query));
  return (
    <LibraryFrame query={query} onQuery={setQuery}>
      <ArrivingNote />
      <ul className="lib-grid" aria-label="Zdjęcia">
        {listed.map((rec) => (
          <LibraryImageThumb key={rec.id} rec={rec} canInsert={canInsert} />
        ))}
      </ul>
    </LibraryFrame>
  );
}

function RecordingsLibrary() {
  const [query, setQuery] = useState('');
  const media = useLibrary((s) => s.media);
  const caseId = useOpenDocCase();
  const canInsert = useCanInsert();
  const ofCase = caseId === null ? [] : media.filter((rec) => rec.caseId === caseId);
  const listed = searchByName(ofCase, searchKey(query));
  return (
    <LibraryFrame query={query} onQuery={setQuery} placeholder="Szukaj nagrań…">
      <ArrivingNote />
      <ul className="lib-list" aria-label="Nagrania">
        {listed.map((rec) => (
          <LibraryRecordingItem key={rec.id} rec={rec} canInsert={canInsert} />
        ))}
      </ul>
    </LibraryFrame>
  );
}

export function LibraryPanel({ tab }: { tab: LibraryTabId }) {
  if (tab === 'images') return <ImagesLibrary />;
  if (tab === 'recordings') return <RecordingsLibrary />;
  if (tab === 'persons') return <PersonsLibrary />;
  return <PlacesLibrary />;
}
