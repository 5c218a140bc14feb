// The date fields inside an event dialog's frame, on a fixed clock
// (7 March 2024, 14:37), in the theme named by the address (?theme=crime).
import { useState } from 'react';
import { createRoot } from 'react-dom/client';
import { DateTimePicker } from '../../../web/registry/dateFields/DateTimePicker';
import { TextDateField } from '../../../web/registry/dateFields/TextDateField';
import { validateRange } from '../../../web/registry/dateFields/validateRange';
import { isThemeId } from '../../../web/ui/themes';
import '../../../web/styles/index.css';

const NOW = new Date(2024, 2, 7, 14, 37).getTime();
const now = () => NOW;

function Fields() {
  const [start, setStart] = useState<number | null>(null);
  const [end, setEnd] = useState<number | null>(null);
  const [from, setFrom] = useState(new Date(2024, 2, 1, 8, 0).getTime());
  const endError = start !== null && end !== null && end <= start ? '„Do” musi być po „Kiedy”.' : undefined;
  return (
    <div className="modal-backdrop">
      <div className="modal event-editor" role="dialog" aria-modal="true" aria-label="Wydarzenie">
        <h2>Wydarzenie</h2>
        <DateTimePicker label="Kiedy" value={start} onChange={setStart} clearable now={now} />
        <DateTimePicker label="Do" value={end} onChange={setEnd} clearable error={endError} now={now} />
        <TextDateField
          label="Od"
          value={from}
          commit={(time) => {
            const message = validateRange(time!, new Date(2024, 11, 31).getTime());
            if (message === null) setFrom(time!);
            return message;
          }}
        />
        <output data-testid="values">{JSON.stringify({ start, end, from })}</output>
      </div>
    </div>
  );
}

const theme = new URLSearchParams(location.search).get('theme');
document.documentElement.setAttribute('data-theme', isThemeId(theme) ? theme : 'pd');
const element = document.getElementById('root');
if (element) createRoot(element).render(<Fields />);
