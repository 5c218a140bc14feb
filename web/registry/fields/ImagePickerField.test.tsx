// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen, waitFor, within } from '@testing-library/react';
import { useState } from 'react';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ImageImportError, importImageFile, UNSUPPORTED_IMAGE_MESSAGE } from '../../media/imageImport';
import { fetchImageFromUrl, ImageLinkError, NOT_IMAGE_MESSAGE } from '../../media/imageLink';
import { setImageArrivals } from '../../model/imageArrivals';
import { abandonImports, importsRunning, waitForImports } from '../../model/runningImports';
import { dbLoadImages, dbLoadMedia } from '../../model/persistence';
import type { ImageRecord, MediaRecord } from '../../model/registryRecords';
import { workspaceStore } from '../../model/workspaceStore';
import { WAIT } from '../../testDeadline';
import { convertToPng } from './convertToPng';
import { ImagePickerField } from './ImagePickerField';

vi.mock('../../media/imageImport', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../media/imageImport')>()),
  importImageFile: vi.fn(),
}));
vi.mock('../../media/imageLink', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../media/imageLink')>()),
  fetchImageFromUrl: vi.fn(),
}));
vi.mock('../../model/persistence', async (importOriginal) => ({
  ...(await importOriginal<typeof import('../../model/persistence')>()),
  dbLoadImages: vi.fn(),
  dbLoadMedia: vi.fn(),
}));
vi.mock('./convertToPng', async (importOriginal) => ({
  ...(await importOriginal<typeof import('./convertToPng')>()),
  convertToPng: vi.fn(),
}));

const importMock = vi.mocked(importImageFile);
const fetchMock = vi.mocked(fetchImageFromUrl);
const loadImagesMock = vi.mocked(dbLoadImages);
const loadMediaMock = vi.mocked(dbLoadMedia);
const convertMock = vi.mocked(convertToPng);

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, fail) => {
    resolve = ok;
    reject = fail;
  });
  return { promise, resolve, reject };
}

const image = (id: string, createdAt?: number): ImageRecord =>
  ({ id, caseId: null, blob: new Blob(), mime: 'image/png', width: 1, height: 1, name: `${id}.png`, createdAt }) as ImageRecord;

const photoFile = (name = 'foto.png', type = 'image/png') => new File([new Uint8Array([1, 2, 3])], name, { type });

let changes: ReturnType<typeof vi.fn<(imageId: string | null) => void>>;
let dialogKeys: ReturnType<typeof vi.fn<(key: string) => void>>;
let stored = 0;

function Host({ initial = null }: { initial?: string | null }) {
  const [imageId, setImageId] = useState<string | null>(initial);
  return (
    <>
      <button type="button">Poza oknem</button>
      <div role="dialog" aria-label="Osoba" onKeyDown={(event) => dialogKeys(event.key)}>
        <input aria-label="Imię" />
        <button type="button">Obok</button>
        <ImagePickerField
          imageId={imageId}
          caseId="c1"
          alt="Zdjęcie osoby"
          onChange={(id) => {
            changes(id);
            setImageId(id);
          }}
        />
      </div>
    </>
  );
}

const errorToasts = () => workspaceStore.getState().toasts.filter((toast) => toast.kind === 'error').map((toast) => toast.text);
const section = () => screen.getByRole('region', { name: 'Zdjęcie' });

beforeEach(() => {
  changes = vi.fn();
  dialogKeys = vi.fn();
  stored = 0;
  // Failures the user is told of also leave a console warning; kept out of the output.
  vi.spyOn(console, 'warn').mockImplementation(() => {});
  workspaceStore.setState({ toasts: [] });
  importMock.mockReset().mockImplementation(async (file, caseId) => ({ ...image(`img${++stored}`), caseId, name: file.name }));
  fetchMock.mockReset();
  convertMock.mockReset();
  loadImagesMock.mockReset().mockResolvedValue([]);
  loadMediaMock.mockReset().mockResolvedValue([]);
});

afterEach(() => {
  cleanup();
  vi.restoreAllMocks();
  Reflect.deleteProperty(navigator, 'clipboard');
});

describe('ImagePickerField paste', () => {
  const link = 'https://example.org/kot.png';
  const targets = {
    name: () => screen.getByRole('textbox', { name: 'Imię' }),
    beside: () => screen.getByRole('button', { name: 'Obok' }),
    fieldButton: () => screen.getByRole('button', { name: 'Wgraj z dysku' }),
    linkBox: () => screen.getByRole('textbox', { name: 'Adres obrazu' }),
    outside: () => screen.getByRole('button', { name: 'Poza oknem' }),
  };

  it.each([
    ['an image with text into a text field stays text', 'name', 'Jan', true, 'none'],
    ['an image alone into a text field is uploaded', 'name', '', true, 'upload'],
    ['an image with blank text into a text field is uploaded', 'name', '  ', true, 'upload'],
    ['an image with text on a button of the dialog is uploaded', 'beside', 'Jan', true, 'upload'],
    ['an image outside the dialog is left alone', 'outside', '', true, 'none'],
    ['a link into the link box stays text', 'linkBox', link, false, 'none'],
    ['a link on a button of the field is downloaded', 'fieldButton', link, false, 'download'],
    ['a link on a button of the dialog outside the field stays text', 'beside', link, false, 'none'],
    ['a link into a text field of the dialog stays text', 'name', link, false, 'none'],
    ['text that is no link on a button of the field is left alone', 'fieldButton', 'kot na płocie', false, 'none'],
  ] as const)('%s', async (_name, target, text, withImage, expected) => {
    fetchMock.mockResolvedValue(photoFile('kot.png'));
    const later = vi.fn();
    document.addEventListener('paste', later);
    try {
      render(<Host />);
      fireEvent.click(screen.getByRole('button', { name: 'Wklej link…' }));
      const file = photoFile();
      const isNotPrevented = fireEvent.paste(targets[target](), {
        clipboardData: { getData: (type: string) => (type === 'text/plain' ? text : ''), files: withImage ? [file] : [], items: [] },
      });
      if (expected === 'none') {
        expect(isNotPrevented).toBe(true);
        expect(later).toHaveBeenCalledTimes(1);
        await act(async () => {});
        expect(importMock).not.toHaveBeenCalled();
        expect(fetchMock).not.toHaveBeenCalled();
        return;
      }
      expect(isNotPrevented).toBe(false);
      expect(later).not.toHaveBeenCalled();
      await waitFor(() => expect(changes).toHaveBeenCalledWith('img1'), WAIT);
      if (expected === 'upload') {
        expect(importMock).toHaveBeenCalledWith(file, 'c1', undefined, expect.any(AbortSignal));
        expect(fetchMock).not.toHaveBeenCalled();
      } else {
        expect(fetchMock.mock.calls[0][0].href).toBe(link);
      }
    } finally {
      document.removeEventListener('paste', later);
    }
  });

  it('acts in its own section when it is in no dialog, and stops listening once unmounted', async () => {
    const { unmount } = render(
      <>
        <button type="button">Gdzie indziej</button>
        <ImagePickerField imageId={null} caseId={null} alt="" onChange={changes} />
      </>,
    );
    const paste = (target: HTMLElement) =>
      fireEvent.paste(target, { clipboardData: { getData: () => '', files: [photoFile()], items: [] } });
    expect(paste(screen.getByRole('button', { name: 'Gdzie indziej' }))).toBe(true);
    expect(paste(screen.getByRole('button', { name: 'Wgraj z dysku' }))).toBe(false);
    await waitFor(() => expect(changes).toHaveBeenCalledWith('img1'), WAIT);
    expect(importMock).toHaveBeenCalledWith(expect.any(File), null, undefined, expect.any(AbortSignal));
    const stray = screen.getByRole('button', { name: 'Gdzie indziej' });
    unmount();
    document.body.append(stray);
    expect(paste(stray)).toBe(true);
    stray.remove();
  });
});

describe('ImagePickerField while the window closes', () => {
  const choose = (file = photoFile()) => fireEvent.change(screen.getByLabelText('Plik zdjęcia'), { target: { files: [file] } });
  /** An import that runs until the test ends it, or until it is given up, as the real one does. */
  const heldImport = () => {
    const held = deferred<ImageRecord>();
    importMock.mockImplementation((_file, _caseId, _decoder, signal) => {
      signal?.addEventListener('abort', () => held.reject(signal.reason));
      return held.promise;
    });
    return held;
  };

  it.each([
    ['a file', () => choose(), null],
    ['an address', () => {
      fireEvent.click(screen.getByRole('button', { name: 'Wklej link…' }));
      fireEvent.change(screen.getByRole('textbox', { name: 'Adres obrazu' }), { target: { value: 'https://example.org/kot.png' } });
      fireEvent.click(screen.getByRole('button', { name: 'Pobierz' }));
    }, 'kot.png'],
  ] as const)('a photo from %s counts as a running import until it is in the field', async (_name, start, downloaded) => {
    if (downloaded !== null) fetchMock.mockResolvedValue(photoFile(downloaded));
    const held = heldImport();
    render(<Host />);
    start();
    await waitFor(() => expect(importMock).toHaveBeenCalled(), WAIT);
    expect(importsRunning()).toBe(1);
    const inFieldWhenDone = waitForImports(WAIT.timeout).then(() => changes.mock.calls.slice());
    held.resolve(image('img7'));
    expect(await inFieldWhenDone).toEqual([['img7']]);
  });

  it('given up before the photo is stored, sets nothing and shows nothing', async () => {
    heldImport();
    render(<Host />);
    choose();
    await waitFor(() => expect(importsRunning()).toBe(1), WAIT);
    expect(await abandonImports(WAIT.timeout)).toBe(true);
    await act(async () => {});
    expect(changes).not.toHaveBeenCalled();
    expect(errorToasts()).toEqual([]);
  });

  it('given up during a download, ends at once without storing', async () => {
    fetchMock.mockReturnValue(new Promise<File>(() => {}));
    render(<Host />);
    fireEvent.click(screen.getByRole('button', { name: 'Wklej link…' }));
    fireEvent.change(screen.getByRole('textbox', { name: 'Adres obrazu' }), { target: { value: 'https://example.org/kot.png' } });
    fireEvent.click(screen.getByRole('button', { name: 'Pobierz' }));
    await waitFor(() => expect(importsRunning()).toBe(1), WAIT);
    expect(await abandonImports(WAIT.timeout)).toBe(true);
    expect(importMock).not.toHaveBeenCalled();
    await act(async () => {});
    expect(errorToasts()).toEqual([]);
  });
});

describe('ImagePickerField clipboard button', () => {
  type Item = { types: string[]; getType: (type: string) => Promise<Blob> };
  const item = (...types: string[]): Item => ({ types, getType: async (type) => new Blob([type], { type }) });
  const clipboardWith = (clipboard: object | undefined) =>
    Object.defineProperty(navigator, 'clipboard', { value: clipboard, configurable: true });

  it.each([
    ['a BMP is stored as a PNG named "schowek.png"', { read: async () => [item('image/bmp')] }, 'schowek.png', 'image/png'],
    ['a JPEG is stored as it is', { read: async () => [item('text/html', 'image/jpeg')] }, 'schowek.jpeg', 'image/jpeg'],
    [
      'the first item holding a picture wins, a stored type before any other',
      { read: async () => [item('text/plain'), item('image/bmp', 'image/gif')] },
      'schowek.gif',
      'image/gif',
    ],
  ])('%s', async (_name, clipboard, name, type) => {
    convertMock.mockResolvedValue(new Blob(['png'], { type: 'image/png' }));
    clipboardWith(clipboard);
    render(<Host />);
    fireEvent.click(screen.getByRole('button', { name: 'Wklej ze schowka' }));
    await waitFor(() => expect(changes).toHaveBeenCalledWith('img1'), WAIT);
    const file = importMock.mock.calls[0][0];
    expect([file.name, file.type]).toEqual([name, type]);
    expect(convertMock).toHaveBeenCalledTimes(type === 'image/png' ? 1 : 0);
  });

  it('downloads an image address found as text', async () => {
    fetchMock.mockResolvedValue(photoFile('kot.png'));
    clipboardWith({ read: async () => [item('text/plain')], readText: async () => ' https://example.org/kot.png ' });
    render(<Host />);
    fireEvent.click(screen.getByRole('button', { name: 'Wklej ze schowka' }));
    await waitFor(() => expect(changes).toHaveBeenCalledWith('img1'), WAIT);
    expect(fetchMock.mock.calls[0][0].href).toBe('https://example.org/kot.png');
  });

  it.each([
    ['nothing usable', { read: async () => [item('text/plain')], readText: async () => 'zwykły tekst' }, 'W schowku nie ma obrazu ani adresu obrazu.'],
    ['a picture that cannot be converted', { read: async () => [item('image/bmp')] }, 'Nie udało się odczytać obrazu ze schowka.'],
    ['a refused read', { read: () => Promise.reject(new DOMException('denied', 'NotAllowedError')) }, 'Brak dostępu do schowka — kliknij w okno i naciśnij Ctrl+V.'],
    ['no clipboard at all', undefined, 'Brak dostępu do schowka — kliknij w okno i naciśnij Ctrl+V.'],
  ])('tells of %s', async (_name, clipboard, message) => {
    convertMock.mockRejectedValue(new ImageImportError('Nie udało się odczytać obrazu ze schowka.'));
    clipboardWith(clipboard);
    render(<Host initial="old" />);
    fireEvent.click(screen.getByRole('button', { name: 'Wklej ze schowka' }));
    await waitFor(() => expect(errorToasts()).toEqual([message]), WAIT);
    expect(changes).not.toHaveBeenCalled();
    expect(importMock).not.toHaveBeenCalled();
  });
});

describe('ImagePickerField link form and file chooser', () => {
  const openLinkForm = () => {
    fireEvent.click(screen.getByRole('button', { name: 'Wklej link…' }));
    return screen.getByRole('textbox', { name: 'Adres obrazu' }) as HTMLInputElement;
  };
  const submit = (box: HTMLInputElement, text: string) => {
    fireEvent.change(box, { target: { value: text } });
    fireEvent.click(screen.getByRole('button', { name: 'Pobierz' }));
  };

  it.each([
    ['no address', 'obraz kota', null, 'Wklej adres obrazu zaczynający się od https:// (lub http://).'],
    ['an address with a blank inside', 'https://example.org/a b.png', null, 'Wklej adres obrazu zaczynający się od https:// (lub http://).'],
    ['a failed download', 'https://example.org/a', () => Promise.reject(new ImageLinkError(NOT_IMAGE_MESSAGE)), NOT_IMAGE_MESSAGE],
    ['a refused picture', 'https://example.org/a.bmp', () => Promise.resolve(photoFile('a.bmp', 'image/bmp')), UNSUPPORTED_IMAGE_MESSAGE],
    ['any other failure', 'https://example.org/a.png', () => Promise.reject(new TypeError('Failed to fetch')), 'Nie udało się pobrać obrazu.'],
  ])('shows the message of %s and keeps the photo and the form', async (_name, text, fetchResult, message) => {
    if (fetchResult) fetchMock.mockImplementation(fetchResult);
    importMock.mockRejectedValue(new ImageImportError(UNSUPPORTED_IMAGE_MESSAGE));
    render(<Host initial="old" />);
    const box = openLinkForm();
    submit(box, text);
    await waitFor(() => expect(errorToasts()).toEqual([message]), WAIT);
    expect(fetchMock).toHaveBeenCalledTimes(fetchResult ? 1 : 0);
    expect(changes).not.toHaveBeenCalled();
    await waitFor(() => expect(section().getAttribute('aria-busy')).toBe('false'), WAIT);
    expect(box.value).toBe(text);
  });

  it('is busy while downloading, then sets the photo and closes the form', async () => {
    const download = deferred<File>();
    fetchMock.mockReturnValue(download.promise);
    render(<Host />);
    const box = openLinkForm();
    expect((screen.getByRole('button', { name: 'Pobierz' }) as HTMLButtonElement).disabled).toBe(true);
    submit(box, 'https://example.org/kot.png');
    const busyButton = screen.getByRole('button', { name: 'Pobieranie…' }) as HTMLButtonElement;
    expect(busyButton.disabled).toBe(true);
    expect(section().getAttribute('aria-busy')).toBe('true');
    await act(async () => download.resolve(photoFile('kot.png')));
    await waitFor(() => expect(changes).toHaveBeenCalledWith('img1'), WAIT);
    expect(importMock).toHaveBeenCalledWith(expect.objectContaining({ name: 'kot.png' }), 'c1', undefined, expect.any(AbortSignal));
    expect(screen.queryByRole('textbox', { name: 'Adres obrazu' })).toBeNull();
    expect(section().getAttribute('aria-busy')).toBe('false');
    expect(openLinkForm().value).toBe('');
  });

  it('closes the form on Escape without reaching the dialog', () => {
    render(<Host />);
    const box = openLinkForm();
    expect(screen.getByRole('button', { name: 'Wklej link…' }).getAttribute('aria-expanded')).toBe('true');
    fireEvent.keyDown(box, { key: 'Escape' });
    expect(screen.queryByRole('textbox', { name: 'Adres obrazu' })).toBeNull();
    expect(dialogKeys).not.toHaveBeenCalled();
  });

  it.each([
    ['the import refusal', new ImageImportError(UNSUPPORTED_IMAGE_MESSAGE), UNSUPPORTED_IMAGE_MESSAGE],
    ['a general message for any other failure', new Error('quota'), 'Nie udało się dodać zdjęcia.'],
  ])('uploads a chosen file, showing %s when it fails', async (_name, failure, message) => {
    render(<Host />);
    const input = screen.getByLabelText('Plik zdjęcia') as HTMLInputElement;
    expect(input.accept).toBe('image/png,image/jpeg,image/webp,image/gif');
    fireEvent.change(input, { target: { files: [photoFile('a.png')] } });
    await waitFor(() => expect(changes).toHaveBeenCalledWith('img1'), WAIT);
    expect(input.value).toBe('');
    importMock.mockRejectedValueOnce(failure);
    fireEvent.change(input, { target: { files: [photoFile('b.png')] } });
    await waitFor(() => expect(errorToasts()).toEqual([message]), WAIT);
    expect(changes).toHaveBeenCalledTimes(1);
  });

  it('removes the photo only while one is set', () => {
    render(<Host initial="old" />);
    fireEvent.click(screen.getByRole('button', { name: 'Usuń zdjęcie' }));
    expect(changes).toHaveBeenCalledWith(null);
    expect(screen.queryByRole('button', { name: 'Usuń zdjęcie' })).toBeNull();
    expect(section().querySelector('.pe-preview .lib-ph')).not.toBeNull();
  });
});

describe('ImagePickerField library grid', () => {
  const toggleGrid = () => fireEvent.click(screen.getByRole('button', { name: 'Wybierz z biblioteki' }));
  const grid = () => screen.getByRole('list', { name: 'Biblioteka zdjęć' });
  const thumbs = () => within(grid()).queryAllByRole('button').map((button) => button.getAttribute('aria-label'));

  it('shows the stored images but posters, newest first, drops a load that ends after closing, keeps the list on a failure', async () => {
    const late = deferred<ImageRecord[]>();
    const second = deferred<ImageRecord[]>();
    const failing = deferred<ImageRecord[]>();
    loadImagesMock
      .mockReturnValueOnce(late.promise)
      .mockReturnValueOnce(second.promise)
      .mockReturnValueOnce(failing.promise);
    loadMediaMock.mockResolvedValue([{ posterImageId: 'poster' } as MediaRecord]);
    render(<Host />);

    toggleGrid();
    expect(within(grid()).getByText('Brak zdjęć w bibliotece.').className).toBe('pe-empty');
    toggleGrid();
    await act(async () => late.resolve([image('late', 5)]));
    toggleGrid();
    expect(thumbs()).toEqual([]);
    await act(async () => second.resolve([image('old', 1), image('poster', 9), image('undated'), image('new', 3)]));
    await waitFor(() => expect(thumbs()).toEqual(['Wybierz zdjęcie new.png', 'Wybierz zdjęcie old.png', 'Wybierz zdjęcie undated.png']), WAIT);

    toggleGrid();
    toggleGrid();
    await act(async () => failing.reject(new Error('db closed')));
    expect(thumbs()).toHaveLength(3);
    expect(console.warn).toHaveBeenCalledWith('Nie udało się wczytać biblioteki zdjęć', expect.any(Error));

    fireEvent.click(screen.getByRole('button', { name: 'Wybierz zdjęcie old.png' }));
    expect(changes).toHaveBeenCalledWith('old');
    expect(screen.queryByRole('list', { name: 'Biblioteka zdjęć' })).toBeNull();
  });

  it('says the folder\'s images are still coming, not that there are none, until they are in', async () => {
    const all = deferred<void>();
    const removeArrivals = setImageArrivals({ awaiting: () => all.promise, settled: () => all.promise });
    try {
      const stored = deferred<ImageRecord[]>();
      loadImagesMock.mockReturnValueOnce(stored.promise);
      loadMediaMock.mockResolvedValue([]);
      render(<Host />);
      toggleGrid();
      expect(within(grid()).getByRole('status').textContent).toBe('Wczytywanie zdjęć z folderu…');
      await act(async () => {
        all.resolve();
        stored.resolve([image('z-folderu', 1)]);
      });
      await waitFor(() => expect(thumbs()).toEqual(['Wybierz zdjęcie z-folderu.png']), WAIT);
    } finally {
      removeArrivals();
    }
  });
});
