// A part of the page whose drawing fails on its own: the error goes to the
// console and the part is left out, the rest of the page going on; it draws
// again as soon as `resetKey` changes (another board, selection or change).
import { Component, type ErrorInfo, type ReactNode } from 'react';

interface PartErrorBoundaryProps {
  /** The part's name in the console message. */
  name: string;
  resetKey: string;
  children?: ReactNode;
}

interface State {
  failed: boolean;
  resetKey: string;
}

export class PartErrorBoundary extends Component<PartErrorBoundaryProps, State> {
  state: State = { failed: false, resetKey: this.props.resetKey };

  static getDerivedStateFromError(): Partial<State> {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: PartErrorBoundaryProps, state: State): Partial<State> | null {
    return props.resetKey === state.resetKey ? null : { failed: false, resetKey: props.resetKey };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(`Nie udało się wyświetlić: ${this.props.name}`, error, info.componentStack);
  }

  render(): ReactNode {
    return this.state.failed ? null : this.props.children;
  }
}
