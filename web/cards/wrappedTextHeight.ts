// The full height of word-wrapped canvas text, measured by a text node that
// is never drawn, with the same settings as the node that shows the text.
import Konva from 'konva';

export interface WrappedTextSettings {
  text: string;
  width: number;
  fontFamily: string;
  fontSize: number;
  lineHeight: number;
}

export function wrappedTextHeight(settings: WrappedTextSettings): number {
  if (settings.text === '') return 0;
  const node = new Konva.Text({ ...settings, wrap: 'word' });
  const height = node.height();
  node.destroy();
  return height;
}
