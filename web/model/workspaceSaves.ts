// How the workspace store writes cases and boards: the save queue of the keys
// case:<id> and board:<id>, and the save-status machine around it.
import type { Board, Case } from './boardRecords';
import { dbDeleteCase, type DeletedCaseFiles } from './caseDeletion';
import { dbDeleteBoards, dbLoadCasesAndBoards, dbPutBoard, dbPutCase } from './persistence';
import { getOwn } from './recordHelpers';
import { saveFailureText } from './saveFailureText';
import { createDebouncedSaveQueue, SAVE_DELAY_MS } from './saveQueue';
import type { SaveStatus, ToastKind } from './workspaceTypes';

/**
 * A board whose only change is its view is written once the view has rested
 * this long: a large board's record is costly to write, and a run of pans and
 * zooms needs only its last view. An edit's save is never held back by it, and
 * flushing (before a deletion, an export, when the page hides) writes it at once.
 */
export const VIEW_SAVE_REST_MS = 2000;

/** The database functions the workspace store uses; tests may pass their own. */
export interface WorkspacePersistence {
  loadCasesAndBoards(): Promise<{ cases: Case[]; boards: Board[] }>;
  putCase(record: Case): Promise<void>;
  putBoard(record: Board): Promise<void>;
  deleteBoards(ids: readonly string[]): Promise<void>;
  deleteCase(caseId: string): Promise<DeletedCaseFiles>;
}

export const databasePersistence: WorkspacePersistence = {
  loadCasesAndBoards: dbLoadCasesAndBoards,
  putCase: dbPutCase,
  putBoard: dbPutBoard,
  deleteBoards: dbDeleteBoards,
  deleteCase: dbDeleteCase,
};

/** What the saves read and set of the store. */
export interface SaveHost {
  cases(): readonly Case[];
  boards(): Readonly<Record<string, Board>>;
  status(): SaveStatus;
  setStatus(status: SaveStatus): void;
  toast(kind: ToastKind, text: string): void;
}

export interface WorkspaceSaves {
  /** Marks the store as saving and (re)starts the key's 500 ms timer. */
  schedule(key: string): void;
  /** The same for a change of the board's view only: its write waits until the view has rested. */
  scheduleView(key: string): void;
  /** Runs every pending save at once and waits for every save in flight. */
  flush(): Promise<void>;
}

export function createWorkspaceSaves(host: SaveHost, persistence: WorkspacePersistence): WorkspaceSaves {
  // Keys scheduled and not yet started, and the saves running.
  const scheduled = new Set<string>();
  let inFlight = 0;

  const save = async (key: string): Promise<void> => {
    scheduled.delete(key);
    inFlight += 1;
    try {
      const colon = key.indexOf(':');
      const kind = key.slice(0, colon);
      const id = key.slice(colon + 1);
      // A record deleted meanwhile is not written.
      if (kind === 'case') {
        const record = host.cases().find((candidate) => candidate.id === id);
        if (record) await persistence.putCase(record);
      } else {
        const record = getOwn(host.boards(), id);
        if (record) await persistence.putBoard(record);
      }
    } finally {
      inFlight -= 1;
      if (scheduled.size === 0 && inFlight === 0 && host.status() === 'saving') host.setStatus('saved');
    }
  };

  // A failure is reported after the status step above, so it wins over 'saved'.
  const queue = createDebouncedSaveQueue(save, SAVE_DELAY_MS, (_key, error) => {
    host.setStatus('error');
    host.toast('error', saveFailureText(error));
  });

  const mark = (key: string): void => {
    scheduled.add(key);
    if (host.status() !== 'saving') host.setStatus('saving');
  };

  return {
    schedule(key) {
      mark(key);
      queue.schedule(key);
    },
    scheduleView(key) {
      mark(key);
      queue.scheduleAtRest(key, VIEW_SAVE_REST_MS);
    },
    flush: () => queue.flush(),
  };
}
