import { useEffect, useLayoutEffect, useRef, useState, type CSSProperties } from 'react';
import { createPortal } from 'react-dom';
import { boardPath } from '../../model/boardTree';
import { docCaseId } from '../../model/docCaseId';
import { useActiveDocument, type DocRef } from '../../model/activeDocumentStore';
import { useWorkspace } from '../../model/workspaceStore';
import { ICON_SIZE_LIST, ICONS, type IconComponent } from '../../ui/icons';
import { onPaletteOpen } from '../../ui/paletteStore';
import { toggleDrawer } from '../../ui/shellStore';
import { flattenBoardTree } from '../../model/boardOrder';
import { useBoardOutlines } from '../../model/boardOutline';
import { docOpenHandlers } from './docOpenHandlers';
import { sameDoc } from './tabOps';
import { docsOfCase, useMaps, useTimelines } from '../../model/useDocRecords';
import { caseName } from './useTabLabel';

export interface DocSwitchMenuProps {
  /** The button the menu hangs from. */
  anchor: HTMLElement;
  onClose(): void;
}

const MENU_WIDTH_ROOM = 244;

/** Fixed position under the anchor, kept 4 px inside the window's left edge and 244 px from its right. */
export function menuPlacement(anchor: Pick<DOMRect, 'left' | 'bottom'>, windowWidth: number): { top: number; left: number } {
  return { top: anchor.bottom + 2, left: Math.max(4, Math.min(anchor.left, windowWidth - MENU_WIDTH_ROOM)) };
}

function DocRow({
  docRef,
  icon: Icon,
  name,
  title,
  isCurrent,
  indent,
  onClose,
}: {
  docRef: DocRef;
  icon: IconComponent;
  name: string;
  title?: string;
  isCurrent: boolean;
  indent?: number;
  onClose(): void;
}) {
  const style: CSSProperties | undefined = indent === undefined ? undefined : { paddingLeft: indent };
  return (
    <button
      type="button"
      role="menuitem"
      className="doc-menu-row"
      title={title || undefined}
      aria-current={isCurrent ? 'page' : undefined}
      style={style}
      {...docOpenHandlers(docRef, onClose)}
    >
      <Icon size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" />
      <span className="doc-menu-name">{name}</span>
    </button>
  );
}

/** The menu of the open document's case: its path upwards and every board, map and timeline of the case. */
export function DocSwitchMenu({ anchor, onClose }: DocSwitchMenuProps) {
  const doc = useActiveDocument();
  const boards = useBoardOutlines();
  const cases = useWorkspace((s) => s.cases);
  const maps = useMaps();
  const timelines = useTimelines();
  const menuRef = useRef<HTMLDivElement | null>(null);
  const [place, setPlace] = useState(() => menuPlacement(anchor.getBoundingClientRect(), window.innerWidth));

  useLayoutEffect(() => {
    setPlace(menuPlacement(anchor.getBoundingClientRect(), window.innerWidth));
  }, [anchor]);

  useEffect(() => {
    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key !== 'Escape') return;
      event.preventDefault();
      onClose();
      anchor.focus();
    };
    const onPointerDown = (event: PointerEvent) => {
      const target = event.target;
      if (target instanceof Node && (menuRef.current?.contains(target) || anchor.contains(target))) return;
      onClose();
    };
    document.addEventListener('keydown', onKeyDown, true);
    document.addEventListener('pointerdown', onPointerDown, true);
    return () => {
      document.removeEventListener('keydown', onKeyDown, true);
      document.removeEventListener('pointerdown', onPointerDown, true);
    };
  }, [anchor, onClose]);

  // The menu never stays open under the command palette.
  useEffect(() => onPaletteOpen(onClose), [onClose]);

  const caseId = docCaseId(doc, boards, maps, timelines);
  const ancestors = doc?.kind === 'board' ? boardPath(boards, doc.id).slice(0, -1) : [];
  const CaseIcon = ICONS.cases;

  const menu = (
    <div
      ref={menuRef}
      className="menu doc-menu"
      role="menu"
      aria-label="Dokumenty quovr"
      style={{ position: 'fixed', top: place.top, left: place.left, right: 'auto' }}
    >
      <button
        type="button"
        role="menuitem"
        className="doc-menu-case"
        onClick={() => {
          onClose();
          toggleDrawer('cases');
        }}
      >
        <CaseIcon size={ICON_SIZE_LIST} stroke={1.75} aria-hidden="true" />
        <b>{caseName(cases, caseId)}</b>
      </button>
      {ancestors.map((board) => (
        <button
          key={board.id}
          type="button"
          role="menuitem"
          className="doc-menu-up"
          title={board.description || undefined}
          {...docOpenHandlers({ kind: 'board', id: board.id }, onClose)}
        >
          <span className="doc-menu-name">↑ {board.name}</span>
        </button>
      ))}
      <hr className="menu-sep" />
      {caseId !== null ? (
        <>
          {flattenBoardTree(boards, caseId).map(({ board, depth }) => (
            <DocRow
              key={board.id}
              docRef={{ kind: 'board', id: board.id }}
              icon={ICONS.board}
              name={board.name}
              title={board.description}
              indent={8 + 14 * depth}
              isCurrent={sameDoc(doc, { kind: 'board', id: board.id })}
              onClose={onClose}
            />
          ))}
          {(
            [
              ['map', docsOfCase(maps, caseId)],
              ['timeline', docsOfCase(timelines, caseId)],
            ] as const
          ).flatMap(([kind, records]) =>
            records.map((record) => (
              <DocRow
                key={record.id}
                docRef={{ kind, id: record.id }}
                icon={ICONS[kind]}
                name={record.name}
                isCurrent={sameDoc(doc, { kind, id: record.id })}
                onClose={onClose}
              />
            )),
          )}
        </>
      ) : null}
    </div>
  );
  return createPortal(menu, document.body);
}
