// The row of the persons and places filters: only what the open document's
// case uses, and how many records are listed.
import { Tooltip } from '../ui/Tooltip';

export const NO_CASE_TIP = 'Otwórz tablicę, mapę lub oś quovr';

export interface OnlyCaseRowProps {
  /** The open document's case; null disables the filter. */
  caseId: string | null;
  onlyCase: boolean;
  /** The tooltip while a case is open. */
  caseTip: string;
  count: number;
  onChange(onlyCase: boolean): void;
}

export function OnlyCaseRow({ caseId, onlyCase, caseTip, count, onChange }: OnlyCaseRowProps) {
  const hasCase = caseId !== null;
  return (
    <div className="lib-filter-row">
      <Tooltip label={hasCase ? caseTip : NO_CASE_TIP}>
        <label className="lib-only-case">
          <input
            type="checkbox"
            aria-label="Tylko z tych quovr"
            checked={hasCase && onlyCase}
            disabled={!hasCase}
            onChange={(input) => onChange(input.target.checked)}
          />
          {' Z tych quovr'}
        </label>
      </Tooltip>
      <small role="status">{`Wyników: ${count}`}</small>
    </div>
  );
}
