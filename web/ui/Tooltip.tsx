import {
  cloneElement,
  useCallback,
  useEffect,
  useId,
  useLayoutEffect,
  useRef,
  useState,
  type FocusEvent,
  type PointerEvent,
  type ReactElement,
} from 'react';
import { createPortal } from 'react-dom';
import { placeTooltip, type TooltipSide } from './placeTooltip';

export const TOOLTIP_DELAY_MS = 400;

type ChildProps = {
  onPointerEnter?: (event: PointerEvent<Element>) => void;
  onPointerLeave?: (event: PointerEvent<Element>) => void;
  onPointerDown?: (event: PointerEvent<Element>) => void;
  onFocus?: (event: FocusEvent<Element>) => void;
  onBlur?: (event: FocusEvent<Element>) => void;
  'aria-describedby'?: string;
};

export interface TooltipProps {
  label: string;
  keys?: string;
  side?: TooltipSide;
  children: ReactElement<ChildProps>;
}

/** A hover and keyboard-focus hint placed on the document body beside its child. */
export function Tooltip({ label, keys, side = 'bottom', children }: TooltipProps) {
  const id = useId();
  const [open, setOpen] = useState(false);
  const [place, setPlace] = useState<{ left: number; top: number } | null>(null);
  const anchorRef = useRef<Element | null>(null);
  const tipRef = useRef<HTMLSpanElement | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const cancelTimer = useCallback(() => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
  }, []);

  const close = useCallback(() => {
    cancelTimer();
    setOpen(false);
  }, [cancelTimer]);

  useEffect(() => cancelTimer, [cancelTimer]);

  useEffect(() => {
    if (!open) return undefined;
    const onKey = (event: KeyboardEvent) => {
      if (event.key === 'Escape') close();
    };
    document.addEventListener('keydown', onKey, true);
    return () => document.removeEventListener('keydown', onKey, true);
  }, [open, close]);

  useLayoutEffect(() => {
    if (!open) {
      setPlace(null);
      return;
    }
    const anchor = anchorRef.current;
    const tip = tipRef.current;
    if (!anchor || !tip) return;
    const rect = anchor.getBoundingClientRect();
    const placed = placeTooltip(
      { left: rect.left, top: rect.top, width: rect.width, height: rect.height },
      { width: tip.offsetWidth, height: tip.offsetHeight },
      { width: window.innerWidth, height: window.innerHeight },
      side,
    );
    setPlace({ left: placed.left, top: placed.top });
  }, [open, label, keys, side]);

  const own = children.props;
  const child = cloneElement(children, {
    'aria-describedby': own['aria-describedby'] ? `${own['aria-describedby']} ${id}` : id,
    onPointerEnter: (event: PointerEvent<Element>) => {
      own.onPointerEnter?.(event);
      anchorRef.current = event.currentTarget;
      if (event.pointerType === 'touch') return;
      cancelTimer();
      timer.current = setTimeout(() => {
        timer.current = null;
        setOpen(true);
      }, TOOLTIP_DELAY_MS);
    },
    onPointerLeave: (event: PointerEvent<Element>) => {
      own.onPointerLeave?.(event);
      close();
    },
    onPointerDown: (event: PointerEvent<Element>) => {
      own.onPointerDown?.(event);
      close();
    },
    onFocus: (event: FocusEvent<Element>) => {
      own.onFocus?.(event);
      anchorRef.current = event.currentTarget;
      let keyboard: boolean;
      try {
        keyboard = event.currentTarget.matches(':focus-visible');
      } catch {
        keyboard = false;
      }
      if (keyboard) {
        cancelTimer();
        setOpen(true);
      }
    },
    onBlur: (event: FocusEvent<Element>) => {
      own.onBlur?.(event);
      close();
    },
  });

  const tip =
    open && typeof document !== 'undefined'
      ? createPortal(
          <span
            ref={tipRef}
            id={id}
            role="tooltip"
            className="tooltip"
            style={
              place
                ? { position: 'fixed', left: place.left, top: place.top }
                : { position: 'fixed', left: 0, top: 0, visibility: 'hidden' }
            }
          >
            {label}
            {keys ? <kbd className="tooltip-keys">{keys}</kbd> : null}
          </span>,
          document.body,
        )
      : null;

  return (
    <>
      {child}
      {tip}
    </>
  );
}
