// The rows of a record's connections: link-styled buttons that jump to the
// connecting item and close the record's dialog when the jump succeeded.
import type { LinkEndpoint } from '../../model/registryRecords';
import { endpointKey } from '../links/endpointKey';
import { jumpToEndpoint } from '../fields/jumpToEndpoint';

export interface JumpRow {
  ref: LinkEndpoint;
  text: string;
}

export function JumpRows({ rows, empty, onJumped }: { rows: readonly JumpRow[]; empty: string; onJumped: () => void }) {
  if (rows.length === 0) return <p className="pe-empty">{empty}</p>;
  return (
    <ul className="pe-list">
      {rows.map((row, index) => (
        <li key={`${endpointKey(row.ref)}\n${index}`}>
          <button
            type="button"
            className="pe-jump"
            onClick={() => {
              if (jumpToEndpoint(row.ref)) onJumped();
            }}
          >
            {row.text}
          </button>
        </li>
      ))}
    </ul>
  );
}
