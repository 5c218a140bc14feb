// The five case templates and making a case from one: a main board laid out
// with headings, optionally a chronicle card, a map and a timeline.
import { appendElements } from '../../model/boardOps';
import type { BoardElement, FontId } from '../../model/boardRecords';
import { newChronicleCard, newHeading } from '../../model/elementFactories';
import { MAX_NAME_LENGTH } from '../../model/limits';
import { workspaceStore, type WorkspaceStore } from '../../model/workspaceStore';
import { fitAllElements } from '../../board/boardFit';
import { getTheme } from '../../ui/theme';
import { THEMES } from '../../ui/themes';
import { openDocument } from '../tabs/navigation';
import { mapActions, timelineActions, type MapActions, type TimelineActions } from './caseDocActions';

export type CaseTemplateId = 'empty' | 'heist' | 'gang' | 'homicide' | 'trafficking';

export interface CaseTemplate {
  id: CaseTemplateId;
  label: string;
  headings: readonly string[];
  map: string | null;
  timeline: string | null;
  chronicle: boolean;
}

/** In tile order. */
export const CASE_TEMPLATES: readonly CaseTemplate[] = Object.freeze([
  { id: 'empty', label: 'Puste', headings: [], map: null, timeline: null, chronicle: false },
  {
    id: 'heist',
    label: 'Napad',
    headings: ['Podejrzani', 'Świadkowie', 'Dowody', 'Miejsca'],
    map: 'Mapa zdarzenia',
    timeline: 'Przebieg napadu',
    chronicle: true,
  },
  {
    id: 'gang',
    label: 'Gang / organizacja',
    headings: ['Członkowie', 'Hierarchia', 'Terytorium', 'Interesy'],
    map: 'Terytorium',
    timeline: null,
    chronicle: false,
  },
  {
    id: 'homicide',
    label: 'Zabójstwo',
    headings: ['Ofiara', 'Podejrzani', 'Świadkowie', 'Dowody'],
    map: null,
    timeline: 'Ostatnie godziny ofiary',
    chronicle: true,
  },
  {
    id: 'trafficking',
    label: 'Handel',
    headings: ['Dostawcy', 'Odbiorcy', 'Kurierzy', 'Punkty'],
    map: 'Trasy',
    timeline: null,
    chronicle: false,
  },
]);

export const TEMPLATE_DESCRIPTIONS: Readonly<Record<CaseTemplateId, string>> = Object.freeze({
  empty: 'Sama tablica główna',
  heist: 'Nagłówki, kronika, mapa i oś czasu',
  gang: 'Nagłówki i mapa terytorium',
  homicide: 'Nagłówki, kronika i oś czasu',
  trafficking: 'Nagłówki i mapa tras',
});

export const TEMPLATE_GRID = Object.freeze({ columns: 2, dx: 420, dy: 260 });
export const TEMPLATE_HEADING_WIDTH = 400;
export const DEFAULT_CASE_NAME = 'Nowe quovra';
export const MAIN_BOARD_NAME = 'Tablica główna';

export function caseTemplate(id: string): CaseTemplate {
  return CASE_TEMPLATES.find((template) => template.id === id) ?? CASE_TEMPLATES[0];
}

/** The typed name trimmed and cut to the limit, or the default name when nothing is left. */
export function caseNameFrom(typed: string): string {
  const name = typed.trim().slice(0, MAX_NAME_LENGTH);
  return name === '' ? DEFAULT_CASE_NAME : name;
}

/** The template's cards: headings two to a row, then the chronicle card under them. */
export function templateCards(template: CaseTemplate, headingFont: FontId): BoardElement[] {
  const { columns, dx, dy } = TEMPLATE_GRID;
  const cards: BoardElement[] = template.headings.map((text, i) => ({
    ...newHeading({ x: (i % columns) * dx, y: Math.floor(i / columns) * dy }, headingFont),
    text,
    width: TEMPLATE_HEADING_WIDTH,
  }));
  if (template.chronicle) {
    cards.push(newChronicleCard({ x: 0, y: Math.ceil(template.headings.length / columns) * dy }));
  }
  return cards;
}

export interface TemplateServices {
  workspace: WorkspaceStore;
  maps: Partial<Pick<MapActions, 'createMap'>>;
  timelines: Partial<Pick<TimelineActions, 'createTimeline'>>;
  headingFont: FontId;
  open(boardId: string): void;
  fit(): void;
  nextFrame(run: () => void): void;
}

function pageServices(): TemplateServices {
  return {
    workspace: workspaceStore,
    maps: mapActions(),
    timelines: timelineActions(),
    headingFont: THEMES[getTheme()].headingFont,
    open: (boardId) => openDocument({ kind: 'board', id: boardId }, { keepDrawer: true }),
    fit: fitAllElements,
    nextFrame: (run) => {
      if (typeof requestAnimationFrame === 'function') requestAnimationFrame(() => run());
      else setTimeout(run, 0);
    },
  };
}

/** Makes a case from the template (`empty` for an unknown id) and opens its main board; returns the case id. */
export function createCaseFromTemplate(
  templateId: string,
  name: string,
  services: TemplateServices = pageServices(),
): string {
  const template = caseTemplate(templateId);
  const { workspace } = services;
  const caseId = workspace.getState().createCase(caseNameFrom(name));
  const boardId = workspace.getState().createBoard(caseId, MAIN_BOARD_NAME);
  const cards = templateCards(template, services.headingFont);
  if (cards.length > 0) {
    workspace.getState().changeBoard((board) => appendElements(board, cards), { boardId, record: false });
  }
  if (template.map !== null) services.maps.createMap?.(caseId, template.map);
  if (template.timeline !== null) services.timelines.createTimeline?.(caseId, template.timeline);
  services.open(boardId);
  services.fit();
  services.nextFrame(() => {
    if (workspace.getState().activeBoardId === boardId) services.fit();
  });
  return caseId;
}
