// Whether the storage folder's images are still on their way into the local
// database: a list of every image read now would miss them, so the lists that
// wait for them say so meanwhile instead of showing nothing.
import { useEffect, useState } from 'react';
import { imagesSettled } from '../model/imageArrivals';

export const IMAGES_ARRIVING_TEXT = 'Wczytywanie zdjęć z folderu…';

/** True from mounting until no image is on its way any more. */
export function useImagesArriving(): boolean {
  const [arriving, setArriving] = useState(() => imagesSettled() !== null);
  useEffect(() => {
    const settled = imagesSettled();
    if (settled === null) {
      setArriving(false);
      return undefined;
    }
    let mounted = true;
    setArriving(true);
    const done = () => {
      if (mounted) setArriving(false);
    };
    settled.then(done, done);
    return () => {
      mounted = false;
    };
  }, []);
  return arriving;
}
