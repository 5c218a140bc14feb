// A mention text area in a modal dialog, as a record editor shows it, over the
// page's own stores with the mention renames running. The test reaches the
// stores through `window.__mentionHarness`.
import { composePage } from '../../../web/compose';
import { useState } from 'react';
import { createRoot } from 'react-dom/client';
import { workspaceStore } from '../../../web/model/workspaceStore';
import { MentionTextArea } from '../../../web/registry/fields/MentionTextArea';
import { startMentionRenames } from '../../../web/registry/mentions/mentionRenames';
import { computeMentions, type MentionPick } from '../../../web/registry/mentions/computeMentions';
import { personsStore } from '../../../web/registry/personsStore';
import { placesStore } from '../../../web/registry/placesStore';
import { applyStoredTheme } from '../../../web/ui/theme';
import '../../../web/styles/index.css';

// The page as the application composes it.
composePage();

function Editor() {
  const [text, setText] = useState('');
  const [picks, setPicks] = useState<MentionPick[]>([]);
  const [closed, setClosed] = useState(false);
  if (closed) return <p>Zamknięto</p>;
  const lists = computeMentions([text], undefined, picks);
  return (
    <div className="modal-backdrop">
      <div
        className="modal"
        role="dialog"
        aria-modal="true"
        aria-label="Notatka"
        onKeyDown={(event) => {
          if (event.key === 'Escape') setClosed(true);
        }}
      >
        <label>
          Notatka
          <MentionTextArea
            aria-label="Notatka"
            rows={3}
            style={{ width: '100%' }}
            value={text}
            onValueChange={(next, _personId, pick) => {
              setText(next);
              if (pick) setPicks((all) => [...all, pick]);
            }}
          />
        </label>
        <output data-testid="lists">{JSON.stringify({ picks, ...lists })}</output>
      </div>
    </div>
  );
}

(window as unknown as { __mentionHarness: unknown }).__mentionHarness = { workspaceStore, personsStore, placesStore };
applyStoredTheme();
startMentionRenames();
const element = document.getElementById('root');
if (element) createRoot(element).render(<Editor />);
