// @vitest-environment jsdom
import { act, cleanup, fireEvent, render, screen } from '@testing-library/react';
import { useRef, useState } from 'react';
import { afterEach, describe, expect, it } from 'vitest';
import { useFocusTrap } from './useFocusTrap';

function Dialog({ name, onClose }: { name: string; onClose: () => void }) {
  const ref = useRef<HTMLDivElement | null>(null);
  useFocusTrap(ref);
  return (
    <div ref={ref} role="dialog" aria-modal="true" aria-label={name}>
      <button type="button">{`${name} pierwszy`}</button>
      <button type="button" disabled>
        {`${name} wyłączony`}
      </button>
      <button type="button" onClick={onClose}>{`${name} ostatni`}</button>
    </div>
  );
}

function FieldDialog({ onClose }: { onClose: () => void }) {
  const ref = useRef<HTMLDivElement | null>(null);
  useFocusTrap(ref);
  return (
    <div ref={ref} role="dialog" aria-modal="true" aria-label="Pole">
      <input aria-label="Tytuł" autoFocus />
      <button type="button" onClick={onClose}>
        Zamknij
      </button>
    </div>
  );
}

function FieldPage() {
  const [open, setOpen] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOpen(true)}>
        Otwórz
      </button>
      {open ? <FieldDialog onClose={() => setOpen(false)} /> : null}
    </>
  );
}

function Page() {
  const [outer, setOuter] = useState(false);
  const [inner, setInner] = useState(false);
  return (
    <>
      <button type="button" onClick={() => setOuter(true)}>
        Otwórz
      </button>
      {outer ? <Dialog name="A" onClose={() => setOuter(false)} /> : null}
      {inner ? <Dialog name="B" onClose={() => setInner(false)} /> : null}
      <button type="button" onClick={() => setInner(true)}>
        Drugi
      </button>
    </>
  );
}

const tab = (shiftKey = false) => fireEvent.keyDown(document.activeElement ?? document.body, { key: 'Tab', shiftKey });
const flushMicrotasks = () => act(async () => {});

afterEach(cleanup);

describe('useFocusTrap', () => {
  it('cycles Tab inside the dialog, skipping disabled controls', () => {
    render(<Page />);
    fireEvent.click(screen.getByText('Otwórz'));
    screen.getByText('Otwórz').focus();
    tab();
    expect(document.activeElement?.textContent).toBe('A pierwszy');
    tab(true);
    expect(document.activeElement?.textContent).toBe('A ostatni');
    tab();
    expect(document.activeElement?.textContent).toBe('A pierwszy');
  });

  it('wraps Shift+Tab as WebKitGTK names it: an unnamed key whose code is Tab', () => {
    render(<Page />);
    fireEvent.click(screen.getByText('Otwórz'));
    screen.getByText('A pierwszy').focus();
    fireEvent.keyDown(document.activeElement!, { key: 'Unidentified', code: 'Tab', shiftKey: true });
    expect(document.activeElement?.textContent).toBe('A ostatni');
  });

  it('a second dialog takes over the trap, and closing it leaves focus alone inside another dialog', async () => {
    render(<Page />);
    const opener = screen.getByText('Otwórz');
    opener.focus();
    fireEvent.click(opener);
    screen.getByText('A pierwszy').focus();
    fireEvent.click(screen.getByText('Drugi'));
    screen.getByText('B ostatni').focus();
    tab();
    expect(document.activeElement?.textContent).toBe('B pierwszy');
    // Focus is in dialog A when B closes: it stays there.
    screen.getByText('A ostatni').focus();
    fireEvent.click(screen.getByText('B ostatni'));
    await flushMicrotasks();
    expect(document.activeElement?.textContent).toBe('A ostatni');
  });

  it('gives focus back to the opener when the dialog goes away', async () => {
    render(<Page />);
    const opener = screen.getByText('Otwórz');
    opener.focus();
    fireEvent.click(opener);
    screen.getByText('A ostatni').focus();
    fireEvent.click(screen.getByText('A ostatni'));
    await flushMicrotasks();
    expect(document.activeElement).toBe(opener);
  });

  it('gives focus back to the opener also when a field of the dialog took it as the dialog mounted', async () => {
    render(<FieldPage />);
    const opener = screen.getByText('Otwórz');
    opener.focus();
    fireEvent.click(opener);
    expect(document.activeElement).toBe(screen.getByLabelText('Tytuł'));
    fireEvent.click(screen.getByText('Zamknij'));
    await flushMicrotasks();
    expect(document.activeElement).toBe(opener);
  });

  it('leaves focus alone inside a prompt (alertdialog) when a dialog under it closes', async () => {
    render(<Page />);
    const opener = screen.getByText('Otwórz');
    opener.focus();
    fireEvent.click(opener);
    const prompt = document.createElement('div');
    prompt.setAttribute('role', 'alertdialog');
    const answer = document.createElement('button');
    prompt.append(answer);
    document.body.append(prompt);
    answer.focus();
    fireEvent.click(screen.getByText('A ostatni'));
    await flushMicrotasks();
    expect(document.activeElement).toBe(answer);
    prompt.remove();
  });
});
