import { ChronicleDescriptionEditor } from './ChronicleDescriptionEditor';
import { ElementTextEditor } from './ElementTextEditor';

/** The board's inline text editors. */
export function BoardTextEditors() {
  return (
    <>
      <ElementTextEditor />
      <ChronicleDescriptionEditor />
    </>
  );
}
