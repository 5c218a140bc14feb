// The guide's sections in display order: the id is the section's anchor, the
// title its heading in the contents and above the section.
export const HELP_SECTION_TITLES = [
  { id: 'quovra', title: 'Quovra i tablice' },
  { id: 'karty', title: 'Karty dokumentów' },
  { id: 'statusy', title: 'Statusy i szablony quovr' },
  { id: 'elementy', title: 'Elementy na tablicy' },
  { id: 'szybkie-akcje', title: 'Szybkie akcje i menu kontekstowe' },
  { id: 'minimapa', title: 'Minimapa i tryb prezentacji' },
  { id: 'nitki', title: 'Nitki' },
  { id: 'osoba-miejsce', title: 'Jak powiązać osobę z miejscem' },
  { id: 'osoby', title: 'Osoby i kartoteka' },
  { id: 'telefony', title: 'Numery telefonów' },
  { id: 'start', title: 'Łatwy start i podpowiedzi' },
  { id: 'pieczatki', title: 'Pieczątki' },
  { id: 'biblioteka', title: 'Biblioteka' },
  { id: 'notatki', title: 'Notatki i @osoby' },
  { id: 'miejsca', title: 'Miejsca' },
  { id: 'wydarzenia', title: 'Wydarzenia i kronika' },
  { id: 'nagrania', title: 'Nagrania' },
  { id: 'dziennik', title: 'Dziennik zmian' },
  { id: 'odnosniki', title: 'Odnośniki !' },
  { id: 'mapy', title: 'Mapy' },
  { id: 'wstaw-mape', title: 'Mapa i oś czasu z tablicy' },
  { id: 'wycinek', title: 'Wycinek mapy' },
  { id: 'bts', title: 'Stacje BTS' },
  { id: 'os-czasu', title: 'Oś czasu' },
  { id: 'powiazania', title: 'Powiązania' },
  { id: 'suwak', title: 'Suwak czasu' },
  { id: 'trasy', title: 'Trasy osób' },
  { id: 'eksport', title: 'Eksport i import' },
  { id: 'png', title: 'Eksport PNG' },
  { id: 'motywy', title: 'Motywy' },
  { id: 'zapis', title: 'Zapis' },
] as const;

export type HelpSectionId = (typeof HELP_SECTION_TITLES)[number]['id'];

/** The paragraphs of some sections, each one list item of plain text. */
export type HelpItems<Id extends HelpSectionId> = Record<Id, readonly string[]>;
