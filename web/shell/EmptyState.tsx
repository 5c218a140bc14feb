import { useWorkspace } from '../model/workspaceStore';
import { shellStore } from '../ui/shellStore';

export const EMPTY_WITH_CASES = 'Wybierz tablicę, mapę lub oś czasu z panelu po lewej.';
export const EMPTY_NO_CASES = 'Utwórz quovra i tablicę, aby zacząć.';

/** Shown when no document is open. */
export function EmptyState() {
  const hasCases = useWorkspace((s) => s.cases.length > 0);
  return (
    <div className="empty-state">
      <p>{hasCases ? EMPTY_WITH_CASES : EMPTY_NO_CASES}</p>
      <button type="button" onClick={() => shellStore.getState().openDrawer('cases')}>
        Otwórz Quovra (1)
      </button>
    </div>
  );
}
