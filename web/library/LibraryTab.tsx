// A library drawer: keeps the lists read from the local database while it is
// open, and shows them.
import { useEffect } from 'react';
import { useLibrary } from '../media/libraryStore';
import { useMediaVersion } from '../model/objectUrls';
import { loadLibraryLists } from './loadLibraryLists';
import { LibraryPanel, type LibraryTabId } from './LibraryPanel';

export function LibraryTab({ tab }: { tab: LibraryTabId }) {
  const version = useLibrary((s) => s.version);
  const mediaVersion = useMediaVersion();

  useEffect(() => {
    // Each read belongs to this mounting and this pair of versions.
    let isCurrent = true;
    void loadLibraryLists(() => isCurrent);
    return () => {
      isCurrent = false;
    };
  }, [version, mediaVersion]);

  return <LibraryPanel tab={tab} />;
}
