import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { ImageLinkError } from '../media/imageLink';
import { createPlatform, type DesktopPlatform } from './desktopPlatform';
import { BRIDGE_GLOBAL, type HostBridge } from './ipc';
import { WAIT } from '../testDeadline';

interface Sent {
  command: string;
  payload: unknown;
  headers?: Record<string, string>;
}

type Answer = (sent: Sent) => unknown;

/** A stand-in for the host's bridge: answers with `answer`, rejecting with its plain text for `{ fail }`. */
function installBridge(answer: Answer) {
  const sent: Sent[] = [];
  let closeListener: (() => void) | null = null;
  const bridge: HostBridge = {
    async invoke(command, payload, headers) {
      const call = { command, payload, headers };
      sent.push(call);
      const value = answer(call);
      if (value && typeof value === 'object' && 'fail' in value) throw (value as { fail: unknown }).fail;
      return value;
    },
    async listen(_event, _target, handler) {
      closeListener = () => handler({ event: 'close-requested', windowLabel: 'main' });
      return 1;
    },
    convertFileSrc: (path) => path,
  };
  (globalThis as Record<string, unknown>)[BRIDGE_GLOBAL] = bridge;
  return { sent, requestClose: () => closeListener?.() };
}

const nextMacrotask = () => new Promise((done) => setTimeout(done, 0));

let platform: DesktopPlatform;

beforeEach(async () => {
  platform = await createPlatform();
});

afterEach(() => {
  delete (globalThis as Record<string, unknown>)[BRIDGE_GLOBAL];
  vi.restoreAllMocks();
});

describe('the platform commands', () => {
  it.each<[string, (p: DesktopPlatform) => Promise<unknown>, unknown, Sent, unknown]>([
    ['pickFolder', (p) => p.pickFolder('Wybierz folder quovr'), '/home/ala/M', { command: 'pick_folder', payload: { title: 'Wybierz folder quovr' } }, '/home/ala/M'],
    ['pickFolder cancelled', (p) => p.pickFolder('T'), null, { command: 'pick_folder', payload: { title: 'T' } }, null],
    ['grant', (p) => p.grant('/home/ala//M/'), '/home/ala/M', { command: 'allow_folder', payload: { path: '/home/ala//M/' } }, '/home/ala/M'],
    ['loadRoot', (p) => p.loadRoot(), null, { command: 'get_root', payload: {} }, null],
    ['saveRoot', (p) => p.saveRoot('/m'), null, { command: 'set_root', payload: { path: '/m' } }, undefined],
    ['machineId', (p) => p.machineId(), 'ab12-cd34', { command: 'machine_id', payload: {} }, 'ab12-cd34'],
    ['reveal', (p) => p.reveal('/m'), null, { command: 'reveal_folder', payload: { path: '/m' } }, undefined],
    ['revealFile', (p) => p.revealFile('/m/a.webm'), null, { command: 'reveal_media', payload: { path: '/m/a.webm' } }, undefined],
    ['openUrl', (p) => p.openUrl('https://a.pl/'), null, { command: 'open_url', payload: { url: 'https://a.pl/' } }, undefined],
    ['revealSaved', (p) => p.revealSaved('/m/a.zip'), null, { command: 'reveal_saved', payload: { path: '/m/a.zip' } }, undefined],
  ])('%s', async (_name, call, answer, expected, result) => {
    const { sent } = installBridge(() => answer);
    expect(await call(platform)).toEqual(result);
    expect(sent).toEqual([{ ...expected, headers: undefined }]);
  });

  it('passes the host text on unchanged and refuses answers of the wrong kind', async () => {
    installBridge(() => ({ fail: 'Brak zgody na dostęp do folderu: /x' }));
    await expect(platform.grant('/x')).rejects.toBe('Brak zgody na dostęp do folderu: /x');
    installBridge(() => 5);
    await expect(platform.grant('/x')).rejects.toThrow();
    installBridge(() => ({ path: '/x' }));
    await expect(platform.pickFolder('T')).rejects.toThrow();
    installBridge(() => null);
    await expect(platform.machineId()).rejects.toThrow();
  });

  it('sends a saved file as its raw bytes with the name percent-encoded', async () => {
    const { sent } = installBridge(() => '/home/ala/Akta ż.zip');
    const saved = await platform.saveFile(new Blob([new Uint8Array([80, 75, 3, 4])]), 'Akta: ż?.zip');
    expect(saved).toBe('/home/ala/Akta ż.zip');
    expect(sent[0].command).toBe('save_file');
    expect(sent[0].payload).toBeInstanceOf(Uint8Array);
    expect([...(sent[0].payload as Uint8Array)]).toEqual([80, 75, 3, 4]);
    expect(sent[0].headers).toEqual({ 'x-file-name': 'Akta%3A%20%C5%BC%3F.zip' });
  });

  it.each([
    ['a lone high surrogate', 'x\ud800.png', 'x%EF%BF%BD.png'],
    ['a lone low surrogate', '\udc00x.pdf', '%EF%BF%BDx.pdf'],
    ['a reversed pair', '\udc00\ud800', '%EF%BF%BD%EF%BF%BD'],
    ['a whole pair', '\ud83d\udd0d.zip', '%F0%9F%94%8D.zip'],
  ])('sends a name holding %s well-formed', async (_name, name, header) => {
    const { sent } = installBridge(() => '/home/ala/x');
    await platform.saveFile(new Blob([]), name);
    expect(sent[0].headers).toEqual({ 'x-file-name': header });
  });

  it('splits a downloaded image and words a failed download', async () => {
    const reply = new TextEncoder().encode('image/png\nhttps://a.pl/x.png\n\u0001\n');
    installBridge(() => reply.buffer);
    const image = await platform.fetchImage('https://a.pl/x');
    expect(image.mime).toBe('image/png');
    expect(image.url).toBe('https://a.pl/x.png');
    expect([...image.bytes]).toEqual([1, 10]);
    for (const [fail, message] of [
      ['http:404', 'Nie udało się pobrać obrazu (błąd 404).'],
      ['too-big', 'Obraz jest za duży (limit 100 MB).'],
      [{ code: 'x' }, 'Nie udało się pobrać obrazu — sprawdź adres i połączenie z internetem.'],
    ] as const) {
      installBridge(() => ({ fail }));
      const failure = await platform.fetchImage('https://a.pl/x').catch((error: unknown) => error);
      expect(failure).toBeInstanceOf(ImageLinkError);
      expect((failure as Error).message).toBe(message);
    }
  });
});

describe('the file-system adapter', () => {
  it('maps each member onto the host file commands', async () => {
    const { sent } = installBridge(({ command }) =>
      command === 'plugin:fs|read_dir'
        ? [
            { name: 'quovra', isDirectory: true, isFile: false, isSymlink: false },
            { name: 'link', isDirectory: false, isFile: false, isSymlink: true },
          ]
        : null,
    );
    await platform.fs.appendBytes('/m/a.bin', new Uint8Array([1]));
    await platform.fs.writeBytes('/m/a.bin', new Uint8Array([2]));
    await platform.fs.mkdir('/m/a/b');
    await platform.fs.remove('/m/a');
    await platform.fs.remove('/m/b', { recursive: true });
    await platform.fs.rename('/m/a.tmp', '/m/a');
    await platform.fs.copy('/m/a', '/m/b');
    expect(await platform.fs.list('/m')).toEqual([
      { name: 'quovra', dir: true },
      { name: 'link', dir: false },
    ]);
    expect(sent.map(({ command, payload, headers }) => [command, headers ?? payload])).toEqual([
      ['plugin:fs|write_file', { 'x-fs-path': '%2Fm%2Fa.bin', 'x-fs-options': '{"append":true}' }],
      ['plugin:fs|write_file', { 'x-fs-path': '%2Fm%2Fa.bin', 'x-fs-options': '{}' }],
      ['plugin:fs|mkdir', { path: '/m/a/b', recursive: true }],
      ['plugin:fs|remove', { path: '/m/a', recursive: false }],
      ['plugin:fs|remove', { path: '/m/b', recursive: true }],
      ['plugin:fs|rename', { oldPath: '/m/a.tmp', newPath: '/m/a' }],
      ['plugin:fs|copy_file', { fromPath: '/m/a', toPath: '/m/b' }],
      ['plugin:fs|read_dir', { path: '/m' }],
    ]);
  });
});

describe('closing the window', () => {
  const commands = (sent: Sent[]) => sent.map((call) => call.command);

  it('keeps the window when the handler yields false and sends nothing', async () => {
    const { sent, requestClose } = installBridge(() => null);
    let answered = false;
    await platform.onCloseRequested(async () => {
      answered = true;
      return false;
    });
    requestClose();
    await vi.waitFor(() => expect(answered).toBe(true), WAIT);
    await nextMacrotask();
    expect(sent).toEqual([]);
  });

  it.each<[string, () => boolean | Promise<boolean>, Answer]>([
    ['yields true', () => true, () => null],
    ['throws', () => {
      throw new Error('zapis nie powiódł się');
    }, () => null],
    ['yields true and allow_exit fails', async () => true, ({ command }) => (command === 'allow_exit' ? { fail: 'x' } : null)],
  ])('closes the window when the handler %s', async (_name, handler, answer) => {
    vi.spyOn(console, 'error').mockImplementation(() => {});
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { sent, requestClose } = installBridge(answer);
    await platform.onCloseRequested(handler);
    requestClose();
    await vi.waitFor(() => expect(commands(sent)).toEqual(['allow_exit', 'plugin:window|destroy']), WAIT);
    expect(sent[1].payload).toEqual({ label: 'main' });
  });

  it('closeWindow ignores a failed allow_exit and rejects when the window cannot be destroyed', async () => {
    vi.spyOn(console, 'warn').mockImplementation(() => {});
    const { sent } = installBridge(({ command }) => ({ fail: `${command} nie działa` }));
    await expect(platform.closeWindow()).rejects.toBe('plugin:window|destroy nie działa');
    expect(commands(sent)).toEqual(['allow_exit', 'plugin:window|destroy']);
  });
});
