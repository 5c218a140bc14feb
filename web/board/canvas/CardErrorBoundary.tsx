// One card whose drawing fails: the error goes to the console and the card
// shows as the grey card of a missing record, which can still be selected,
// moved and deleted; the rest of the board is drawn as usual. The card draws
// again once its element changes.
import { Component, type ErrorInfo, type ReactNode } from 'react';
import { Group } from 'react-konva';
import type { ElementRenderContext } from '../../cards/elementContext';
import { MissingRecordCard } from '../../cards/MissingRecordCard';
import type { CardElement } from '../../model/boardRecords';

export const CARD_FAILED_TEXT = 'Uszkodzona karta';

interface CardErrorBoundaryProps {
  el: CardElement;
  ctx: ElementRenderContext;
  children?: ReactNode;
}

interface State {
  failed: boolean;
  el: CardElement;
}

export class CardErrorBoundary extends Component<CardErrorBoundaryProps, State> {
  state: State = { failed: false, el: this.props.el };

  static getDerivedStateFromError(): Partial<State> {
    return { failed: true };
  }

  static getDerivedStateFromProps(props: CardErrorBoundaryProps, state: State): Partial<State> | null {
    return props.el === state.el ? null : { failed: false, el: props.el };
  }

  componentDidCatch(error: unknown, info: ErrorInfo): void {
    console.error(`Nie udało się wyświetlić karty ${this.props.el.id}`, error, info.componentStack);
  }

  render(): ReactNode {
    if (!this.state.failed) return this.props.children;
    const { el, ctx } = this.props;
    const editable = !ctx.presenting && !ctx.exporting && ctx.tool === 'select' && !ctx.spaceHeld;
    return (
      <Group
        id={el.id}
        name="board-element failed-card"
        x={el.x}
        y={el.y}
        rotation={el.rotation}
        width={el.width}
        height={el.height}
        draggable={editable}
        {...(editable ? ctx.gestures(el.id) : {})}
      >
        <MissingRecordCard el={el} theme={ctx.theme} text={CARD_FAILED_TEXT} />
      </Group>
    );
  }
}
