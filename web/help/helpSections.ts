// The guide's 31 sections in display order, each with its paragraphs.
import { HELP_SECTION_TITLES, type HelpSectionId } from './helpSectionIds';
import { BOARD_SECTIONS } from './sections/boardSections';
import { DATA_SECTIONS } from './sections/dataSections';
import { EVENT_SECTIONS } from './sections/eventSections';
import { MAP_SECTIONS } from './sections/mapSections';
import { REGISTRY_SECTIONS } from './sections/registrySections';

export type { HelpSectionId } from './helpSectionIds';

export interface HelpSection {
  id: HelpSectionId;
  title: string;
  /** One list item each, plain text. */
  items: readonly string[];
}

const ITEMS: Record<HelpSectionId, readonly string[]> = {
  ...BOARD_SECTIONS,
  ...REGISTRY_SECTIONS,
  ...EVENT_SECTIONS,
  ...MAP_SECTIONS,
  ...DATA_SECTIONS,
};

export const HELP_SECTIONS: readonly HelpSection[] = HELP_SECTION_TITLES.map(({ id, title }) => ({
  id,
  title,
  items: ITEMS[id],
}));
