// The photo field of the record editors: a preview and the ways to set the
// photo (the library, a file, the clipboard, an address) or remove it. While
// mounted it also takes pictures and image addresses pasted into its dialog.
import { useCallback, useEffect, useRef, useState, type ChangeEvent, type FormEvent, type KeyboardEvent } from 'react';
import { ImageImportError } from '../../media/imageImport';
import { parseImageUrl } from '../../media/imageLink';
import { IMAGES_ARRIVING_TEXT, useImagesArriving } from '../../media/useImagesArriving';
import { useImageUrl } from '../../media/useImageUrl';
import { readClipboardPhoto, type ClipboardPhoto } from './clipboardPhoto';
import { ImageThumbButton } from './ImageThumbButton';
import {
  CLIPBOARD_DENIED_MESSAGE,
  downloadPhoto,
  NOT_A_LINK_MESSAGE,
  NOTHING_TO_PASTE_MESSAGE,
  showPhotoError,
  uploadPhoto,
} from './photoImport';
import { photoPasteAction, readPhotoPaste } from './photoPaste';
import { usePhotoLibrary } from './usePhotoLibrary';

export interface ImagePickerFieldProps {
  imageId: string | null;
  onChange(imageId: string | null): void;
  /** The case a new image belongs to; null for a registry photo. */
  caseId: string | null;
  alt: string;
}

export const PHOTO_ACCEPT = 'image/png,image/jpeg,image/webp,image/gif';

function systemClipboard() {
  return typeof navigator === 'undefined' ? undefined : navigator.clipboard;
}

export function ImagePickerField({ imageId, onChange, caseId, alt }: ImagePickerFieldProps) {
  const previewUrl = useImageUrl(imageId);
  const [isGridOpen, setGridOpen] = useState(false);
  const [isLinkOpen, setLinkOpen] = useState(false);
  const [linkText, setLinkText] = useState('');
  // Downloads running; each download of this field counts once.
  const [downloads, setDownloads] = useState(0);
  const images = usePhotoLibrary(isGridOpen);
  const arriving = useImagesArriving();
  const section = useRef<HTMLElement | null>(null);
  const fileInput = useRef<HTMLInputElement | null>(null);
  const linkInput = useRef<HTMLInputElement | null>(null);
  // Results arrive later and go to the props current then.
  const current = useRef({ caseId, onChange });
  current.current = { caseId, onChange };

  // The photo goes into the field as soon as it is stored, within the
  // import: closing the window waits for both.
  const upload = useCallback(async (file: File) => {
    await uploadPhoto(file, current.current.caseId, (id) => current.current.onChange(id));
  }, []);

  const download = useCallback(async (url: URL) => {
    setDownloads((count) => count + 1);
    try {
      const stored = await downloadPhoto(url, current.current.caseId, (id) => current.current.onChange(id));
      if (stored) {
        setLinkOpen(false);
        setLinkText('');
      }
    } finally {
      setDownloads((count) => count - 1);
    }
  }, []);

  const take = useCallback(
    (found: ClipboardPhoto) => (found.kind === 'file' ? upload(found.file) : download(found.url)),
    [upload, download],
  );

  useEffect(() => {
    const onPaste = (event: ClipboardEvent) => {
      const node = section.current;
      const paste = node ? readPhotoPaste(event, node) : null;
      const action = paste ? photoPasteAction(paste) : null;
      if (!action) return;
      event.preventDefault();
      event.stopImmediatePropagation();
      void (action.kind === 'upload' ? upload(action.file) : download(action.url));
    };
    document.addEventListener('paste', onPaste, true);
    return () => document.removeEventListener('paste', onPaste, true);
  }, [upload, download]);

  const pasteFromClipboard = async () => {
    let found: ClipboardPhoto | null;
    try {
      found = await readClipboardPhoto(systemClipboard());
    } catch (error) {
      showPhotoError(error instanceof ImageImportError ? error.message : CLIPBOARD_DENIED_MESSAGE);
      return;
    }
    if (found === null) showPhotoError(NOTHING_TO_PASTE_MESSAGE);
    else void take(found);
  };

  const chooseFile = (event: ChangeEvent<HTMLInputElement>) => {
    const file = event.target.files?.[0];
    // Emptied so that choosing the same file again is a change.
    event.target.value = '';
    if (file) void upload(file);
  };

  const toggleLink = () => {
    const opens = !isLinkOpen;
    setLinkOpen(opens);
    if (opens) requestAnimationFrame(() => linkInput.current?.focus());
  };

  const isBusy = downloads > 0;

  const sendLink = () => {
    const url = parseImageUrl(linkText);
    if (url === null) showPhotoError(NOT_A_LINK_MESSAGE);
    else void download(url);
  };

  const submitLink = (event: FormEvent<HTMLFormElement>) => {
    event.preventDefault();
    sendLink();
  };

  const linkKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    if (event.key === 'Enter' && !event.nativeEvent.isComposing) {
      // The box takes Enter itself, so that inside a record dialog it
      // downloads the link instead of closing the dialog.
      event.preventDefault();
      if (!isBusy && linkText.trim() !== '') sendLink();
      return;
    }
    if (event.key !== 'Escape') return;
    // Only the form closes, not the dialog around it.
    event.preventDefault();
    event.stopPropagation();
    setLinkOpen(false);
  };

  return (
    <section ref={section} className="pe-photo" aria-label="Zdjęcie" aria-busy={isBusy}>
      <div className="pe-preview">
        {imageId && previewUrl ? (
          <img src={previewUrl} alt={alt} loading="lazy" decoding="async" />
        ) : (
          <div className="lib-ph" />
        )}
      </div>
      <div className="pe-photo-actions">
        <button type="button" onClick={() => setGridOpen((open) => !open)}>
          Wybierz z biblioteki
        </button>
        <button type="button" onClick={() => fileInput.current?.click()}>
          Wgraj z dysku
        </button>
        <button type="button" title="Obraz albo adres obrazu ze schowka (także Ctrl+V)" onClick={() => void pasteFromClipboard()}>
          Wklej ze schowka
        </button>
        <button type="button" aria-expanded={isLinkOpen} onClick={toggleLink}>
          Wklej link…
        </button>
        {imageId && (
          <button type="button" onClick={() => current.current.onChange(null)}>
            Usuń zdjęcie
          </button>
        )}
        <input ref={fileInput} type="file" accept={PHOTO_ACCEPT} aria-label="Plik zdjęcia" hidden onChange={chooseFile} />
      </div>
      {isLinkOpen && (
        // The address is checked here, with its own message, not by the browser.
        <form className="pe-link" noValidate onSubmit={submitLink}>
          <input
            ref={linkInput}
            type="url"
            aria-label="Adres obrazu"
            placeholder="https://…/obraz.png"
            value={linkText}
            onChange={(event) => setLinkText(event.target.value)}
            onKeyDown={linkKeyDown}
          />
          <button type="submit" disabled={isBusy || linkText.trim() === ''}>
            {isBusy ? 'Pobieranie…' : 'Pobierz'}
          </button>
        </form>
      )}
      {isGridOpen && (
        <ul className="pe-grid" aria-label="Biblioteka zdjęć">
          {images.length === 0 ? (
            <li className="pe-empty" role="status">
              {arriving ? IMAGES_ARRIVING_TEXT : 'Brak zdjęć w bibliotece.'}
            </li>
          ) : (
            images.map((rec) => (
              <ImageThumbButton
                key={rec.id}
                rec={rec}
                onPick={(id) => {
                  current.current.onChange(id);
                  setGridOpen(false);
                }}
              />
            ))
          )}
        </ul>
      )}
    </section>
  );
}
