// When drawing an open map or timeline fails: the error to the console, the
// document remembered as failed (its tab is not reopened by itself at the
// next start) and, in place of the editor, a notice naming the document with
// a button that draws it again. The rest of the page goes on; another
// document opens clean. A document drawn without failing is forgotten again.
import { Component, useEffect, type ErrorInfo, type ReactNode } from 'react';
import { forgetFailedDocument, rememberFailedDocument, type FailedDocument } from './failedDocuments';

const OBJECTS: Record<FailedDocument['kind'], string> = { board: 'tablicy', map: 'mapy', timeline: 'osi czasu' };

export const documentFailedText = (kind: FailedDocument['kind'], name: string): string =>
  `Nie udało się wyświetlić ${OBJECTS[kind]} „${name}”.`;

export const DOCUMENT_FAILED_HINT =
  'Zapis zostaje bez zmian. Pozostałe dokumenty otwierają się normalnie — wybierz inny z listy quovr.';

interface Props {
  kind: FailedDocument['kind'];
  id: string;
  name: string;
  children?: ReactNode;
}

interface State {
  failed: boolean;
}

/** Forgets the document's last failure once its view has been drawn. */
function DrawnMark({ kind, id }: { kind: FailedDocument['kind']; id: string }) {
  useEffect(() => forgetFailedDocument(kind, id), [kind, id]);
  return null;
}

export class DocumentErrorBoundary extends Component<Props, State> {
  state: State = { failed: false };

  static getDerivedStateFromError(): State {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    const { kind, id, name } = this.props;
    console.error(documentFailedText(kind, name), error, info.componentStack);
    rememberFailedDocument({ kind, id, name });
  }

  render(): ReactNode {
    const { kind, id, name, children } = this.props;
    if (!this.state.failed) {
      return (
        <>
          {children}
          <DrawnMark kind={kind} id={id} />
        </>
      );
    }
    return (
      <div className="board-error document-error" role="alert" data-testid="document-error">
        <p>{documentFailedText(kind, name)}</p>
        <p>{DOCUMENT_FAILED_HINT}</p>
        <button type="button" onClick={() => this.setState({ failed: false })}>
          Spróbuj ponownie
        </button>
      </div>
    );
  }
}
