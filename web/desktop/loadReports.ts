// What the opening of the storage folder tells the user: damaged files moved
// aside, parts that could not be read, and outside case folders not found.
// The desktop start-up raises each report as an error toast.
import type { ToastAction } from '../model/workspaceTypes';
import { displayPath } from './displayPath';
import { baseName } from './folderChoice';
import { QUARANTINE_DIR } from './folderReader';
import type { MissingCaseFolder } from './outsideCaseFolders';

export interface LoadReport {
  kind: 'error';
  text: string;
  action?: ToastAction;
}

export interface LoadReportActions {
  /** Shows the quarantine folder of the root. */
  revealQuarantine(): void;
  /** Lets the user point at the case's folder. */
  relink(missing: MissingCaseFolder): void;
}

const SHOWN_WARNINGS = 3;

export function loadReports(
  opened: { loaded: { broken: readonly string[]; warnings: readonly string[] }; missing: readonly MissingCaseFolder[] },
  actions: LoadReportActions,
): LoadReport[] {
  const reports: LoadReport[] = [];
  const { broken, warnings } = opened.loaded;
  if (broken.length > 0) {
    reports.push({
      kind: 'error',
      text: `Pominięto uszkodzone pliki: ${broken.length} — przeniesiono do ${QUARANTINE_DIR}`,
      action: { label: 'Pokaż', run: () => actions.revealQuarantine() },
    });
  }
  if (warnings.length > 0) {
    const shown = warnings.slice(0, SHOWN_WARNINGS).join('; ') + (warnings.length > SHOWN_WARNINGS ? '…' : '');
    reports.push({ kind: 'error', text: `Nie udało się odczytać części folderu quovr (${warnings.length}): ${shown}` });
  }
  for (const missing of opened.missing) {
    reports.push({
      kind: 'error',
      text: `Nie znaleziono folderu quovr „${baseName(missing.path)}”: ${displayPath(missing.path)}`,
      action: { label: 'Wskaż folder…', run: () => actions.relink(missing) },
    });
  }
  return reports;
}
