// A window onto a document of the board's case (a map, a timeline): the
// document's content under its name, or the missing text in both places
// once the document is gone.
import type { ReactNode } from 'react';
import type { Theme } from '../ui/themes';
import { windowContentRect } from '../ui/windowFrames';
import { MissingWindowContent, WindowFrame } from './WindowFrame';

interface DocumentWindowProps<D extends { name: string }> {
  el: { id: string; width: number; height: number };
  theme: Theme;
  /** The document, or undefined when it is not in the case any more. */
  doc: D | undefined;
  missingText: string;
  tag: string;
  areaName: string;
  /** The document's content at the size of the window's content area. */
  drawContent: (doc: D, width: number, height: number) => ReactNode;
}

export function DocumentWindow<D extends { name: string }>({
  el,
  theme,
  doc,
  missingText,
  tag,
  areaName,
  drawContent,
}: DocumentWindowProps<D>) {
  const content = windowContentRect(el, theme.id);
  return (
    <WindowFrame
      id={el.id}
      width={el.width}
      height={el.height}
      theme={theme}
      caption={doc?.name ?? missingText}
      tag={tag}
      areaName={areaName}
    >
      {doc ? (
        drawContent(doc, content.width, content.height)
      ) : (
        <MissingWindowContent width={content.width} height={content.height} text={missingText} />
      )}
    </WindowFrame>
  );
}
