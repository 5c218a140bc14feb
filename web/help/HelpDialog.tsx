// The user guide: the contents on the left, the sections and the shortcut
// table in the scrolling pane on the right. It reads no record and changes
// nothing; the focus starts on "Zamknij" and is not held inside.
import { useEffect, useMemo, useRef, type MouseEvent } from 'react';
import { backdropPress } from '../ui/backdropPress';
import type { HelpDialogProps } from '../shell/helpDialogView';
import { HELP_SECTIONS } from './helpSections';
import { SHORTCUTS } from './shortcuts';

const SHORTCUTS_ID = 'skroty';
const SHORTCUTS_TITLE = 'Skróty klawiszowe';

const CONTENTS = [...HELP_SECTIONS.map(({ id, title }) => ({ id: id as string, title })), { id: SHORTCUTS_ID, title: SHORTCUTS_TITLE }];

export function HelpDialog({ onClose }: HelpDialogProps) {
  const closeRef = useRef<HTMLButtonElement | null>(null);
  const paneRef = useRef<HTMLDivElement | null>(null);
  const backdrop = useMemo(() => backdropPress(onClose), [onClose]);

  useEffect(() => {
    closeRef.current?.focus();
  }, []);

  useEffect(() => {
    // Escape closes the guide wherever the focus is, over any other dialog too.
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      onClose();
    };
    document.addEventListener('keydown', onKeyDown);
    return () => document.removeEventListener('keydown', onKeyDown);
  }, [onClose]);

  // The link scrolls its section to the top of the pane; the address stays.
  const goTo = (event: MouseEvent<HTMLAnchorElement>, id: string) => {
    event.preventDefault();
    paneRef.current?.querySelector(`#help-${id}`)?.scrollIntoView({ block: 'start' });
  };

  return (
    <div className="modal-backdrop" {...backdrop}>
      <div className="modal help-dialog" role="dialog" aria-modal="true" aria-label="Jak używać?">
        <header className="help-head">
          <h2>Jak używać?</h2>
          <button ref={closeRef} type="button" onClick={onClose}>
            Zamknij
          </button>
        </header>
        <div className="help-body">
          <nav className="help-toc" aria-label="Spis treści">
            <ul>
              {CONTENTS.map(({ id, title }) => (
                <li key={id}>
                  <a href={`#help-${id}`} onClick={(event) => goTo(event, id)}>
                    {title}
                  </a>
                </li>
              ))}
            </ul>
          </nav>
          <div ref={paneRef} className="help-content">
            {HELP_SECTIONS.map((section) => (
              <section key={section.id} id={`help-${section.id}`} aria-labelledby={`help-h-${section.id}`}>
                <h3 id={`help-h-${section.id}`}>{section.title}</h3>
                <ul>
                  {section.items.map((item) => (
                    <li key={item}>{item}</li>
                  ))}
                </ul>
              </section>
            ))}
            <section id={`help-${SHORTCUTS_ID}`} aria-labelledby={`help-h-${SHORTCUTS_ID}`}>
              <h3 id={`help-h-${SHORTCUTS_ID}`}>{SHORTCUTS_TITLE}</h3>
              <table className="help-shortcuts">
                <thead>
                  <tr>
                    <th scope="col">Skrót</th>
                    <th scope="col">Działanie</th>
                  </tr>
                </thead>
                <tbody>
                  {SHORTCUTS.map(({ keys, action }) => (
                    <tr key={keys}>
                      <td>
                        <kbd>{keys}</kbd>
                      </td>
                      <td>{action}</td>
                    </tr>
                  ))}
                </tbody>
              </table>
            </section>
          </div>
        </div>
      </div>
    </div>
  );
}
