// When drawing a drawer's body fails: the error to the console and, in the
// drawer, a notice with a button that draws it again; the rest of the page
// and the other drawers go on.
import { Component, type ErrorInfo, type ReactNode } from 'react';

export const DRAWER_FAILED_TEXT = 'Nie udało się wyświetlić zawartości tej szuflady.';

interface State {
  failed: boolean;
}

export class DrawerErrorBoundary extends Component<{ name: string; children?: ReactNode }, State> {
  state: State = { failed: false };

  static getDerivedStateFromError(): State {
    return { failed: true };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(`${DRAWER_FAILED_TEXT} (${this.props.name})`, error, info.componentStack);
  }

  render(): ReactNode {
    if (!this.state.failed) return this.props.children;
    return (
      <div className="drawer-error" role="alert" data-testid="drawer-error">
        <p>{DRAWER_FAILED_TEXT}</p>
        <button type="button" onClick={() => this.setState({ failed: false })}>
          Spróbuj ponownie
        </button>
      </div>
    );
  }
}
