// The stage draws through a renderer of its own, whose failures never reach
// the boundaries of the page around it: this boundary inside the stage hands
// such a failure to the canvas, which raises it where `BoardErrorBoundary`
// shows its notice.
import { Component, type ReactNode } from 'react';

interface StageErrorBoundaryProps {
  onError: (error: unknown) => void;
  children?: ReactNode;
}

export class StageErrorBoundary extends Component<StageErrorBoundaryProps, { failed: boolean }> {
  state = { failed: false };

  static getDerivedStateFromError(): { failed: boolean } {
    return { failed: true };
  }

  componentDidCatch(error: unknown): void {
    this.props.onError(error);
  }

  render(): ReactNode {
    return this.state.failed ? null : this.props.children;
  }
}
