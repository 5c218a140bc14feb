// The menu beside the map's snippet rectangle: put the snippet on a board of
// the case, download it as a PNG, or let it go.
import { useEffect, useMemo, useRef, useState } from 'react';
import type { Basemap } from '../model/basemaps';
import type { MapDocument } from '../model/registryRecords';
import { useWorkspace } from '../model/workspaceStore';
import { SnippetPngControls, type SnippetExtras, type SnippetRun } from '../exchange/SnippetPngControls';
import { insertSnippetOnBoard } from '../maps/insertSnippetOnBoard';
import { mapEditorStore, type MapSnippet } from '../maps/mapEditorStore';
import { makeMapProjector, type Size } from '../maps/mapProjection';
import { useElementSize } from '../ui/useElementSize';

/** The least room kept for the menu beside the snippet, whatever it measures. */
const MENU_ROOM: Size = { width: 220, height: 200 };
const EDGE = 4;
const GAP = 8;
const collator = new Intl.Collator('pl');

export interface SnippetMenuProps {
  map: MapDocument;
  basemap: Basemap;
  size: Size;
  snippet: MapSnippet;
  extras: SnippetExtras;
}

/**
 * Where the menu of the measured size stands beside the snippet's screen
 * rectangle: right of it, at its top, moved in so that the whole menu stays
 * on the canvas with a small margin (which holds the menu's border: the size
 * measured is the inner one).
 */
export function snippetMenuPosition(box: { right: number; top: number }, size: Size, menu: Size): { x: number; y: number } {
  const width = Math.max(MENU_ROOM.width, menu.width + EDGE);
  const height = Math.max(MENU_ROOM.height, menu.height + EDGE);
  return {
    x: Math.max(EDGE, Math.min(box.right + GAP, size.width - width)),
    y: Math.max(EDGE, Math.min(box.top, size.height - height)),
  };
}

function useSnippetRun(): SnippetRun & { cancel(): void } {
  const [busy, setBusy] = useState(false);
  const [progress, setProgress] = useState<string | null>(null);
  const controller = useRef<AbortController | null>(null);
  useEffect(() => () => controller.current?.abort(), []);
  return {
    busy,
    progress,
    start(job) {
      if (controller.current) return;
      const own = new AbortController();
      controller.current = own;
      setBusy(true);
      void job(own.signal, (done, total) => setProgress(`Renderowanie ${done}/${total}…`)).finally(() => {
        if (controller.current === own) controller.current = null;
        setBusy(false);
        setProgress(null);
      });
    },
    cancel() {
      controller.current?.abort();
    },
  };
}

export function SnippetMenu({ map, basemap, size, snippet, extras }: SnippetMenuProps) {
  const menu = useRef<HTMLDivElement>(null);
  const [choosing, setChoosing] = useState(false);
  const run = useSnippetRun();
  const allBoards = useWorkspace((s) => s.boards);
  const boards = useMemo(
    () => Object.values(allBoards).filter((board) => board.caseId === map.caseId).sort((a, b) => collator.compare(a.name, b.name)),
    [allBoards, map.caseId],
  );
  // Measured before it is painted and whenever its content changes size (the board list unfolding).
  const menuSize = useElementSize(menu);
  // Taking the focus must never scroll the editor away from the map.
  useEffect(() => menu.current?.focus({ preventScroll: true }), []);

  const toScreen = makeMapProjector(basemap, map.view, size);
  const a = toScreen(snippet.a);
  const b = toScreen(snippet.b);
  const at = snippetMenuPosition({ right: Math.max(a.x, b.x), top: Math.min(a.y, b.y) }, size, menuSize);
  const rectangle = { width: Math.max(1, Math.round(Math.abs(b.x - a.x))), height: Math.max(1, Math.round(Math.abs(b.y - a.y))) };
  const centre = { x: (snippet.a.x + snippet.b.x) / 2, y: (snippet.a.y + snippet.b.y) / 2 };
  const close = () => {
    if (run.busy) run.cancel();
    else mapEditorStore.getState().setSnippet(null);
  };

  return (
    <div
      ref={menu}
      className="snippet-menu"
      role="group"
      aria-label="Wycinek mapy"
      tabIndex={-1}
      style={{ left: at.x, top: at.y }}
      onKeyDown={(event) => {
        if (event.key !== 'Escape') return;
        event.preventDefault();
        event.stopPropagation();
        close();
      }}
    >
      {choosing ? (
        <>
          <ul className="snippet-boards" aria-label="Wybierz tablicę">
            {boards.length === 0 ? (
              <li>Brak tablic w tych quovrach.</li>
            ) : (
              boards.map((board) => (
                <li key={board.id}>
                  <button type="button" onClick={() => insertSnippetOnBoard(map, basemap, snippet, board.id)}>
                    {board.name}
                  </button>
                </li>
              ))
            )}
          </ul>
          <button type="button" onClick={() => setChoosing(false)}>
            Wstecz
          </button>
        </>
      ) : (
        <>
          <button type="button" onClick={() => setChoosing(true)}>
            Wstaw na tablicę…
          </button>
          <SnippetPngControls map={map} centre={centre} rectangle={rectangle} extras={extras} run={run} />
          <button type="button" onClick={close}>
            Anuluj
          </button>
        </>
      )}
    </div>
  );
}
