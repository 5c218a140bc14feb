// The frame of every library drawer: the search box with the drawer's own
// controls on top, a scrolling list below.
import type { ReactNode } from 'react';
import { getOwn } from '../model/recordHelpers';
import { useWorkspace } from '../model/workspaceStore';

export interface LibraryFrameProps {
  query: string;
  onQuery(query: string): void;
  placeholder?: string;
  /** The drawer's controls under the search box. */
  top?: ReactNode;
  children: ReactNode;
}

export function LibraryFrame({ query, onQuery, placeholder = 'Szukaj…', top, children }: LibraryFrameProps) {
  return (
    <div className="library-panel">
      <div className="lib-top">
        <input
          type="search"
          aria-label="Szukaj"
          placeholder={placeholder}
          value={query}
          onChange={(input) => onQuery(input.target.value)}
        />
        {top}
      </div>
      <div className="lib-scroll">{children}</div>
    </div>
  );
}

/** Whether "Wstaw" has a board to insert on. */
export function useCanInsert(): boolean {
  return useWorkspace((s) => getOwn(s.boards, s.activeBoardId) !== undefined);
}
