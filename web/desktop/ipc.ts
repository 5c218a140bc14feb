// The page's side of the desktop host's command channel. The host injects its
// bridge as `window.__MORVENNA_IPC__` into documents of the page's own origin;
// its presence is how the page knows it runs in the desktop host. Every call
// resolves with the host's answer or rejects with its error text. Raw bodies
// always go as ArrayBuffer/Uint8Array: a Blob body crashes WebKitGTK 2.50.

export const BRIDGE_GLOBAL = '__MORVENNA_IPC__';
export const CLOSE_REQUESTED = 'close-requested';
export const MAIN_WINDOW = 'main';

export interface HostBridge {
  invoke(command: string, payload?: unknown, headers?: Record<string, string>): Promise<unknown>;
  listen(event: string, target: string, handler: (payload: unknown) => void): Promise<number>;
  convertFileSrc(path: string): string;
}

export type RawBody = ArrayBuffer | Uint8Array;

export function hostBridge(): HostBridge | null {
  if (typeof globalThis === 'undefined') return null;
  const bridge = (globalThis as Record<string, unknown>)[BRIDGE_GLOBAL];
  return bridge && typeof bridge === 'object' ? (bridge as HostBridge) : null;
}

export function isDesktop(): boolean {
  return hostBridge() !== null;
}

function requireBridge(): HostBridge {
  const bridge = hostBridge();
  if (!bridge) throw new Error('Brak połączenia z programem: strona nie działa w aplikacji Morvenna.');
  return bridge;
}

/** A command with named JSON arguments. */
export function invoke(command: string, args: Record<string, unknown> = {}): Promise<unknown> {
  return requireBridge().invoke(command, args);
}

/** Exactly the bytes of `body`, as a Uint8Array the bridge can send as it is. */
export function rawBytes(body: RawBody): Uint8Array {
  if (body instanceof Uint8Array) return body;
  if (body instanceof ArrayBuffer) return new Uint8Array(body);
  throw new TypeError('Dane pliku muszą być w ArrayBuffer lub Uint8Array.');
}

/** A command with a raw byte body and its own headers. */
export function invokeRaw(command: string, body: RawBody, headers: Record<string, string> = {}): Promise<unknown> {
  return requireBridge().invoke(command, rawBytes(body), headers);
}

/** The URL of a local file on the host's local-file protocol. */
export function convertFileSrc(path: string): string {
  return requireBridge().convertFileSrc(path);
}

/** Raw answers arrive as ArrayBuffer. */
export function answerBytes(answer: unknown): Uint8Array {
  if (answer instanceof ArrayBuffer) return new Uint8Array(answer);
  if (ArrayBuffer.isView(answer)) return new Uint8Array(answer.buffer, answer.byteOffset, answer.byteLength);
  throw new TypeError('Program odpowiedział danymi w nieoczekiwanej postaci.');
}

/** The window's close requests go to `handler` from now on; the host keeps the window open. */
export function onCloseRequested(handler: () => void): Promise<number> {
  return requireBridge().listen(CLOSE_REQUESTED, MAIN_WINDOW, () => handler());
}

export async function allowExit(): Promise<void> {
  await invoke('allow_exit');
}

export async function destroyWindow(): Promise<void> {
  await invoke('plugin:window|destroy', { label: MAIN_WINDOW });
}
