// @vitest-environment jsdom
// Each test loads the export afresh, so that the save module starts without a
// save handler as the page does in a browser.
import { PDFDocument } from 'pdf-lib';
import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { interFonts } from './chronicleFixtures';
import type { ChronicleExportOptions, ChronicleSource } from './chronicleDoc';

const fonts = interFonts();
let fontRequests: string[] = [];
let fontsFail = false;

beforeEach(() => {
  fontRequests = [];
  fontsFail = false;
  vi.resetModules();
  vi.stubGlobal('fetch', async (url: string) => {
    fontRequests.push(url);
    if (fontsFail) return new Response('', { status: 404 });
    const bytes = { '/fonts/pdf/Inter-Regular.ttf': fonts.regular, '/fonts/pdf/Inter-Bold.ttf': fonts.bold }[url];
    return bytes === undefined ? new Response('', { status: 404 }) : new Response(bytes);
  });
  vi.spyOn(console, 'warn').mockImplementation(() => {});
});

afterEach(() => {
  vi.doUnmock('./chronicleImages');
  vi.unstubAllGlobals();
  vi.restoreAllMocks();
});

async function load() {
  const { exportChronicle } = await import('./exportChronicle');
  const { setSaveHandler } = await import('../model/saveBlob');
  const { workspaceStore } = await import('../model/workspaceStore');
  const caseId = workspaceStore.getState().createCase('Sprawa Nowak');
  const saved: { blob: Blob; name: string }[] = [];
  const toasts = () => workspaceStore.getState().toasts.map((toast) => [toast.kind, toast.text]);
  return { exportChronicle, setSaveHandler, caseId, saved, toasts };
}

/** The blob's bytes; jsdom's blobs have no arrayBuffer(). */
function bytesOf(blob: Blob): Promise<ArrayBuffer> {
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result as ArrayBuffer);
    reader.onerror = () => reject(reader.error);
    reader.readAsArrayBuffer(blob);
  });
}

const pdf: ChronicleExportOptions = { format: 'pdf', landscape: false, includeNotes: false };
const src = (caseId: string, title = 'Kronika'): ChronicleSource => ({ caseId, title, filter: {}, includeTimelines: false });

describe('exportChronicle', () => {
  it.each([
    ['the default title', 'Kronika', 'kronika-sprawa-nowak.pdf'],
    ['an empty title', '', 'kronika-sprawa-nowak.pdf'],
    ['a title of its own', 'Napad na bank', 'kronika-sprawa-nowak-napad-na-bank.pdf'],
  ])('names the PDF of %s', async (_name, title, fileName) => {
    const { exportChronicle, setSaveHandler, caseId, saved } = await load();
    setSaveHandler(async (blob, name) => (saved.push({ blob, name }), true));
    expect(await exportChronicle(src(caseId, title), pdf)).toBe(true);
    expect(saved.map((file) => [file.name, file.blob.type])).toEqual([[fileName, 'application/pdf']]);
  });

  it('titles the PDF "<title> — <case>" and names a missing case "Quovra"', async () => {
    const { exportChronicle, setSaveHandler, caseId, saved } = await load();
    setSaveHandler(async (blob, name) => (saved.push({ blob, name }), true));
    await exportChronicle(src(caseId, 'Napad na bank'), pdf);
    await exportChronicle(src('gone'), pdf);
    expect(saved.map((file) => file.name)).toEqual(['kronika-sprawa-nowak-napad-na-bank.pdf', 'kronika-quovra.pdf']);
    const titles = await Promise.all(
      saved.map(async (file) => (await PDFDocument.load(await bytesOf(file.blob))).getTitle()),
    );
    expect(titles).toEqual(['Napad na bank — Sprawa Nowak', 'Kronika — Quovra']);
  });

  it.each([
    ['several pages as one ZIP', { pages: 3, zip: true }, 'kronika-sprawa-nowak-strony.zip'],
    ['one page as a PNG', { pages: 1, zip: false }, 'kronika-sprawa-nowak.png'],
  ])('saves %s', async (_name, images, fileName) => {
    const built: number[] = [];
    vi.doMock('./chronicleImages', () => ({
      buildChronicleImages: async (_doc: unknown, _fonts: unknown, dpi: number) => {
        built.push(dpi);
        return { blob: new Blob(['x']), ...images };
      },
    }));
    const { exportChronicle, setSaveHandler, caseId, saved } = await load();
    setSaveHandler(async (blob, name) => (saved.push({ blob, name }), true));
    expect(await exportChronicle(src(caseId), { ...pdf, format: 'png', dpi: 150 })).toBe(true);
    expect(await exportChronicle(src(caseId), { ...pdf, format: 'png' })).toBe(true);
    expect(saved.map((file) => file.name)).toEqual([fileName, fileName]);
    expect(built).toEqual([150, 300]);
  });

  it('fetches both fonts at every export', async () => {
    const { exportChronicle, setSaveHandler, caseId } = await load();
    setSaveHandler(async () => true);
    await exportChronicle(src(caseId), pdf);
    await exportChronicle(src(caseId), pdf);
    expect(fontRequests.sort()).toEqual([
      '/fonts/pdf/Inter-Bold.ttf',
      '/fonts/pdf/Inter-Bold.ttf',
      '/fonts/pdf/Inter-Regular.ttf',
      '/fonts/pdf/Inter-Regular.ttf',
    ]);
  });

  it('in a browser downloads the file and says "Wyeksportowano."', async () => {
    const clicked: string[] = [];
    vi.stubGlobal('URL', Object.assign(URL, { createObjectURL: () => 'blob:kronika', revokeObjectURL: () => {} }));
    vi.spyOn(HTMLAnchorElement.prototype, 'click').mockImplementation(function (this: HTMLAnchorElement) {
      clicked.push(this.download);
    });
    const { exportChronicle, caseId, toasts } = await load();
    expect(await exportChronicle(src(caseId), pdf)).toBe(true);
    expect(clicked).toEqual(['kronika-sprawa-nowak.pdf']);
    expect(toasts()).toEqual([['info', 'Wyeksportowano.']]);
  });

  it.each<[string, (blob: Blob, name: string) => Promise<boolean>, boolean, string[][]]>([
    ['a save reported by the desktop handler shows no toast of its own', async () => true, true, []],
    ['a cancelled save is silent', async () => false, false, []],
    ['a failed save shows the PDF error', async () => Promise.reject(new Error('dysk pełny')), false, [['error', 'Nie udało się wyeksportować kroniki do PDF.']]],
  ])('%s', async (_name, handler, result, expected) => {
    const { exportChronicle, setSaveHandler, caseId, toasts } = await load();
    setSaveHandler(handler);
    expect(await exportChronicle(src(caseId), pdf)).toBe(result);
    expect(toasts()).toEqual(expected);
  });

  it.each([
    ['pdf', 'Nie udało się wyeksportować kroniki do PDF.'],
    ['png', 'Nie udało się wyeksportować kroniki jako obrazów.'],
  ] as const)('reports fonts that cannot be fetched for %s and saves nothing', async (format, message) => {
    fontsFail = true;
    const { exportChronicle, setSaveHandler, caseId, saved, toasts } = await load();
    setSaveHandler(async (blob, name) => (saved.push({ blob, name }), true));
    expect(await exportChronicle(src(caseId), { ...pdf, format })).toBe(false);
    expect(saved).toEqual([]);
    expect(toasts()).toEqual([['error', message]]);
  });
});
