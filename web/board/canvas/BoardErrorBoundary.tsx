// When drawing the board fails: the error to the console and, in place of
// the board, a notice with a button that draws it again.
import { Component, type ErrorInfo, type ReactNode } from 'react';

interface State {
  failed: boolean;
}

export class BoardErrorBoundary extends Component<{ children?: ReactNode }, State> {
  state: State = { failed: false };

  static getDerivedStateFromError(): State {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error('Nie udało się wyświetlić tablicy', error, info.componentStack);
  }

  render(): ReactNode {
    if (!this.state.failed) return this.props.children;
    return (
      <div className="board-error" role="alert">
        <p>Nie udało się wyświetlić tablicy.</p>
        <button type="button" onClick={() => this.setState({ failed: false })}>
          Spróbuj ponownie
        </button>
      </div>
    );
  }
}
