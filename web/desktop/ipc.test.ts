import { afterEach, beforeEach, describe, expect, it } from 'vitest';
import { BRIDGE_GLOBAL, convertFileSrc, invoke, invokeRaw, isDesktop, onCloseRequested, rawBytes, type HostBridge } from './ipc';
import { hostFs, WRITE_ANSWER_ERROR } from './hostFs';
import { encodeWriteBatch } from './fileBatch';

interface Sent {
  command: string;
  payload: unknown;
  headers?: Record<string, string>;
}

function installBridge(answer: (sent: Sent) => unknown): Sent[] {
  const sent: Sent[] = [];
  const listeners = new Map<number, (payload: unknown) => void>();
  const bridge: HostBridge = {
    async invoke(command, payload, headers) {
      const call = { command, payload, headers };
      sent.push(call);
      const value = answer(call);
      if (value instanceof Error) throw value.message;
      return value;
    },
    async listen(event, target, handler) {
      sent.push({ command: 'listen', payload: { event, target } });
      listeners.set(1, handler);
      return 1;
    },
    convertFileSrc: (path) => `asset://localhost/${encodeURIComponent(path)}`,
  };
  (globalThis as Record<string, unknown>)[BRIDGE_GLOBAL] = Object.assign(bridge, {
    fire: () => listeners.get(1)?.({ event: 'close-requested' }),
  });
  return sent;
}

afterEach(() => {
  delete (globalThis as Record<string, unknown>)[BRIDGE_GLOBAL];
});

describe('the command module', () => {
  it('knows the desktop host by its bridge', () => {
    expect(isDesktop()).toBe(false);
    installBridge(() => null);
    expect(isDesktop()).toBe(true);
  });

  it('rejects with the host error text unchanged', async () => {
    installBridge(() => new Error('Command plugin:window|set_title not allowed by ACL'));
    await expect(invoke('plugin:window|set_title', { title: 'x' })).rejects.toBe(
      'Command plugin:window|set_title not allowed by ACL',
    );
  });

  it('fails plainly outside the desktop host', async () => {
    expect(() => invoke('get_root')).toThrow(/Brak połączenia z programem/);
  });

  it('sends raw bodies as Uint8Array and never as Blob', async () => {
    const sent = installBridge(() => null);
    const buffer = new Uint8Array([1, 2, 3]).buffer;
    await invokeRaw('save_file', buffer, { 'x-file-name': 'a.png' });
    expect(sent[0].payload).toBeInstanceOf(Uint8Array);
    expect(Array.from(sent[0].payload as Uint8Array)).toEqual([1, 2, 3]);
    expect(sent[0].headers).toEqual({ 'x-file-name': 'a.png' });
    expect(() => rawBytes(new Blob(['x']) as unknown as ArrayBuffer)).toThrow(TypeError);
  });

  it('turns a file path into a local-file URL', () => {
    installBridge(() => null);
    expect(convertFileSrc('/home/ala/nagranie 1.webm')).toBe('asset://localhost/%2Fhome%2Fala%2Fnagranie%201.webm');
  });

  it('hands close requests of window main to the handler', async () => {
    const sent = installBridge(() => null);
    let closes = 0;
    await onCloseRequested(() => {
      closes += 1;
    });
    expect(sent[0].payload).toEqual({ event: 'close-requested', target: 'main' });
    ((globalThis as Record<string, unknown>)[BRIDGE_GLOBAL] as { fire: () => void }).fire();
    expect(closes).toBe(1);
  });
});

describe('the host file-system service', () => {
  let files: Map<string, Uint8Array>;
  let sent: Sent[];

  beforeEach(() => {
    files = new Map();
    sent = installBridge(({ command, payload, headers }) => {
      const args = payload as Record<string, unknown>;
      switch (command) {
        case 'plugin:fs|write_text_file':
          files.set(decodeURIComponent(headers!['x-fs-path']), payload as Uint8Array);
          return null;
        case 'plugin:fs|read_text_file': {
          const bytes = files.get(args.path as string);
          if (!bytes) return new Error(`Nie udało się odczytać pliku ${args.path as string}: No such file or directory`);
          return bytes.slice().buffer;
        }
        case 'plugin:fs|exists':
          return files.has(args.path as string);
        case 'plugin:fs|read_dir':
          return [{ name: '.quovrant.lock', isDirectory: false, isFile: true, isSymlink: false }];
        default:
          return null;
      }
    });
  });

  it('writes and reads UTF-8 text through raw bodies with the path in a header', async () => {
    await hostFs.writeTextFile('/sprawy/ąę.json', 'Zażółć', { append: false });
    expect(sent[0].headers).toEqual({
      'x-fs-path': encodeURIComponent('/sprawy/ąę.json'),
      'x-fs-options': '{"append":false}',
    });
    expect(await hostFs.readTextFile('/sprawy/ąę.json')).toBe('Zażółć');
    expect(await hostFs.exists('/sprawy/ąę.json')).toBe(true);
    await expect(hostFs.readTextFile('/brak')).rejects.toBe('Nie udało się odczytać pliku /brak: No such file or directory');
  });

  it('parses listings and refuses malformed answers', async () => {
    expect(await hostFs.readDir('/sprawy')).toEqual([
      { name: '.quovrant.lock', isDirectory: false, isFile: true, isSymlink: false },
    ]);
    installBridge(() => [{ name: 3 }]);
    await expect(hostFs.readDir('/sprawy')).rejects.toThrow();
  });

  it('sends the recursive flag explicitly', async () => {
    await hostFs.remove('/sprawy/stara');
    await hostFs.mkdir('/sprawy/nowa/a', { recursive: true });
    expect(sent.map((s) => s.payload)).toEqual([
      { path: '/sprawy/stara', recursive: false },
      { path: '/sprawy/nowa/a', recursive: true },
    ]);
  });

  it('writes several files in one raw body and checks the answer against the files sent', async () => {
    const written = [
      { path: '/sprawy/a.json', data: 'Zażółć' },
      { path: '/sprawy/b.bin', data: new Uint8Array([0, 255]) },
    ];
    installBridge(() => [null, 'Brak dostępu do ścieżki: /sprawy/b.bin']);
    expect(await hostFs.writeFiles(written)).toEqual([null, 'Brak dostępu do ścieżki: /sprawy/b.bin']);
    for (const answer of [[null], [null, null, null], [null, 7], { 0: null, 1: null }, null]) {
      const calls = installBridge(() => answer);
      await expect(hostFs.writeFiles(written), JSON.stringify(answer)).rejects.toThrow(WRITE_ANSWER_ERROR);
      expect(calls).toEqual([{ command: 'plugin:fs|write_files', payload: encodeWriteBatch(written), headers: {} }]);
    }
    installBridge(() => new Error('Za dużo plików w jednym zapisie (najwyżej 256).'));
    await expect(hostFs.writeFiles(written)).rejects.toBe('Za dużo plików w jednym zapisie (najwyżej 256).');
  });
});
