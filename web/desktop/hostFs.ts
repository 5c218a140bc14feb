// The host's file-system service: file operations on absolute paths inside
// the folders granted in this run. Answers are parsed before use.
import { z } from 'zod';
import { encodeWriteBatch, parseFileBatch, type FileRead, type FileWrite } from './fileBatch';
import { answerBytes, invoke, invokeRaw, type RawBody } from './ipc';

const dirEntrySchema = z.object({
  name: z.string(),
  isDirectory: z.boolean(),
  isFile: z.boolean(),
  isSymlink: z.boolean(),
});
export type DirEntry = z.infer<typeof dirEntrySchema>;

export const WRITE_ANSWER_ERROR = 'Program odpowiedział na zapis kilku plików danymi w nieoczekiwanej postaci.';

const decoder = new TextDecoder('utf-8');
const encoder = new TextEncoder();

export interface WriteOptions {
  /** Add to the end of the file; without `create` a missing file is an error. */
  append?: boolean;
  create?: boolean;
}

function writeHeaders(path: string, options: WriteOptions = {}): Record<string, string> {
  return { 'x-fs-path': encodeURIComponent(path), 'x-fs-options': JSON.stringify(options) };
}

export const hostFs = {
  async exists(path: string): Promise<boolean> {
    return z.boolean().parse(await invoke('plugin:fs|exists', { path }));
  },
  async readFile(path: string): Promise<Uint8Array> {
    return answerBytes(await invoke('plugin:fs|read_file', { path }));
  },
  /** Several files in one request; each answer is checked against the paths sent. */
  async readFiles(paths: readonly string[]): Promise<FileRead[]> {
    return parseFileBatch(answerBytes(await invoke('plugin:fs|read_files', { paths })), paths.length);
  },
  async readTextFile(path: string): Promise<string> {
    return decoder.decode(answerBytes(await invoke('plugin:fs|read_text_file', { path })));
  },
  async writeFile(path: string, data: RawBody, options: WriteOptions = {}): Promise<void> {
    await invokeRaw('plugin:fs|write_file', data, writeHeaders(path, options));
  },
  /** Several whole files in one request, each written atomically: null or the file's own error, in order. */
  async writeFiles(files: readonly FileWrite[]): Promise<(string | null)[]> {
    const answer = z.array(z.string().nullable()).safeParse(await invokeRaw('plugin:fs|write_files', encodeWriteBatch(files)));
    if (!answer.success || answer.data.length !== files.length) throw new Error(WRITE_ANSWER_ERROR);
    return answer.data;
  },
  async writeTextFile(path: string, text: string, options: WriteOptions = {}): Promise<void> {
    await invokeRaw('plugin:fs|write_text_file', encoder.encode(text), writeHeaders(path, options));
  },
  async copyFile(fromPath: string, toPath: string): Promise<void> {
    await invoke('plugin:fs|copy_file', { fromPath, toPath });
  },
  async rename(oldPath: string, newPath: string): Promise<void> {
    await invoke('plugin:fs|rename', { oldPath, newPath });
  },
  async remove(path: string, options: { recursive?: boolean } = {}): Promise<void> {
    await invoke('plugin:fs|remove', { path, recursive: options.recursive ?? false });
  },
  async mkdir(path: string, options: { recursive?: boolean } = {}): Promise<void> {
    await invoke('plugin:fs|mkdir', { path, recursive: options.recursive ?? false });
  },
  async readDir(path: string): Promise<DirEntry[]> {
    return z.array(dirEntrySchema).parse(await invoke('plugin:fs|read_dir', { path }));
  },
};
