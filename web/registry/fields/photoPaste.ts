// What a paste means to a mounted photo field: an uploaded picture, a
// downloaded image address, or nothing (the paste goes on as usual).
import { clipboardImageFile, parseImageUrl } from '../../media/imageLink';
import { isTextInput } from './isTextInput';

export type PhotoPasteAction = { kind: 'upload'; file: File } | { kind: 'download'; url: URL };

export interface PhotoPaste {
  text: string;
  files: readonly File[];
  /** The paste lands in a text input. */
  inTextInput: boolean;
  /** The paste lands inside the field's own section. */
  inSection: boolean;
}

export function photoPasteAction({ text, files, inTextInput, inSection }: PhotoPaste): PhotoPasteAction | null {
  const image = clipboardImageFile(files);
  // A picture copied together with text is text while typing.
  if (image && !(inTextInput && text.trim() !== '')) return { kind: 'upload', file: image };
  const url = inTextInput || !inSection ? null : parseImageUrl(text);
  return url ? { kind: 'download', url } : null;
}

/** The files of a paste: its file list, or its file items where the list is empty. */
export function pastedFiles(data: DataTransfer | null): File[] {
  if (!data) return [];
  const files = Array.from(data.files ?? []);
  if (files.length > 0) return files;
  const fromItems: File[] = [];
  for (const item of Array.from(data.items ?? [])) {
    const file = item.kind === 'file' ? item.getAsFile() : null;
    if (file) fromItems.push(file);
  }
  return fromItems;
}

/**
 * The field's reading of a paste event: null unless the event's target lies
 * in the dialog around the field's section, or in the section itself when the
 * field is in no dialog.
 */
export function readPhotoPaste(event: ClipboardEvent, section: Element): PhotoPaste | null {
  const target = event.target;
  const scope = section.closest('[role="dialog"]') ?? section;
  if (!(target instanceof Node) || !scope.contains(target)) return null;
  return {
    text: event.clipboardData?.getData('text/plain') ?? '',
    files: pastedFiles(event.clipboardData),
    inTextInput: isTextInput(target),
    inSection: section.contains(target),
  };
}
