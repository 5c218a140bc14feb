// The text font of a card: the default of its kind or one of the board fonts.
import { setElementFont } from '../elementCommands';
import type { BoardElement } from '../../model/boardRecords';
import { FontSelect } from './FontSelect';

export function FontProps({ element }: { element: BoardElement }) {
  const value = 'textFont' in element ? (element.textFont ?? '') : '';
  return <FontSelect value={value} emptyOption="Domyślna" onChange={(font) => setElementFont([element.id], font)} />;
}
