import { describe, expect, it } from 'vitest';
import { HELP_SECTIONS } from './helpSections';
import { QUOTED_WORDS } from './quotedWordsFixtures';
import { SHORTCUTS } from './shortcuts';

// id, title, number of paragraphs.
const SECTIONS: [string, string, number][] = [
  ['quovra', 'Quovra i tablice', 8],
  ['karty', 'Karty dokumentów', 5],
  ['statusy', 'Statusy i szablony quovr', 4],
  ['elementy', 'Elementy na tablicy', 8],
  ['szybkie-akcje', 'Szybkie akcje i menu kontekstowe', 3],
  ['minimapa', 'Minimapa i tryb prezentacji', 3],
  ['nitki', 'Nitki', 8],
  ['osoba-miejsce', 'Jak powiązać osobę z miejscem', 5],
  ['osoby', 'Osoby i kartoteka', 8],
  ['telefony', 'Numery telefonów', 3],
  ['start', 'Łatwy start i podpowiedzi', 4],
  ['pieczatki', 'Pieczątki', 3],
  ['biblioteka', 'Biblioteka', 6],
  ['notatki', 'Notatki i @osoby', 6],
  ['miejsca', 'Miejsca', 8],
  ['wydarzenia', 'Wydarzenia i kronika', 7],
  ['nagrania', 'Nagrania', 8],
  ['dziennik', 'Dziennik zmian', 4],
  ['odnosniki', 'Odnośniki !', 6],
  ['mapy', 'Mapy', 7],
  ['wstaw-mape', 'Mapa i oś czasu z tablicy', 3],
  ['wycinek', 'Wycinek mapy', 4],
  ['bts', 'Stacje BTS', 5],
  ['os-czasu', 'Oś czasu', 7],
  ['powiazania', 'Powiązania', 6],
  ['suwak', 'Suwak czasu', 4],
  ['trasy', 'Trasy osób', 5],
  ['eksport', 'Eksport i import', 5],
  ['png', 'Eksport PNG', 4],
  ['motywy', 'Motywy', 3],
  ['zapis', 'Zapis', 6],
];

// keys | action, in order.
const SHORTCUT_ROWS = `
1 – 7 | szuflady: Quovra, Zdjęcia, Osoby, Miejsca, Wydarzenia, Dziennik, Nagrania (ponownie — zamyka)
V | narzędzie „Zaznacz”
N | narzędzie „Notatka”
H | narzędzie „Nagłówek”
C | narzędzie „Nitka”
B | na mapie: narzędzie „Pędzel”
L | na mapie: narzędzie „Linia” (z Shift — strzałka)
A | na mapie: narzędzie „Obszar”
M | na mapie: narzędzie „Miejsce”
T | na mapie: narzędzie „Tekst”
S | na mapie: pokaż / ukryj stacje BTS; w „Ustaw BTS”: „Dodaj stację”
W | na mapie: narzędzie „Wycinek” (przeciągnij prostokąt)
P | na tablicy: „Wstaw mapę” (całą lub fragment)
O | na tablicy: „Wstaw oś czasu”
E | na tablicy: nowe wydarzenie i jego karta
K | na tablicy: karta „Kronika”
F | na tablicy: tryb prezentacji (◀ ▶ lub strzałki — inne tablice quovr, Esc — wyjście)
Shift+M | na tablicy: pokaż / ukryj minimapę
Ctrl+Tab / Ctrl+Shift+Tab | następna / poprzednia karta dokumentu (też Ctrl+PageDown / Ctrl+PageUp)
Alt+W | zamknij aktywną kartę dokumentu
Shift+F10 | menu kontekstowe (jak prawy przycisk myszy)
Ctrl/⌘+K | szukaj i polecenia (działa też w polach tekstowych)
Dwuklik na osi | nowe wydarzenie w tym miejscu
Shift + przeciąganie na osi | zaznacz wydarzenia prostokątem
Ctrl/⌘+Z | cofnij
Ctrl+Shift+Z lub Ctrl+Y | ponów
Delete / Backspace | usuń zaznaczone
Ctrl+C | kopiuj zaznaczone elementy
Ctrl+V | wklej elementy, zdjęcie lub tekst (jako notatkę) ze schowka — pod kursorem
Ctrl+D | duplikuj zaznaczone
Ctrl+] / Ctrl+[ | warstwa wyżej / niżej (o jedną kartę)
Ctrl+Shift+] / Ctrl+Shift+[ | na wierzch / na spód
Ctrl+A | zaznacz wszystko
Esc | zamyka otwarte okno; poza oknem anuluje narzędzie, edycję lub zaznaczenie
Spacja + przeciąganie | przesuwanie widoku
Kółko myszy | przybliżanie i oddalanie
Enter | zatwierdź edycję nagłówka
Ctrl+Enter | zatwierdź edycję notatki
@ | w tekście: lista osób do wspomnienia
! | w tekście: miejsce z kartoteki
`
  .trim()
  .split('\n')
  .map((line) => {
    const [keys, action] = line.split(' | ');
    return { keys, action };
  });

const paragraphs = HELP_SECTIONS.flatMap((section) => section.items.map((item, index) => ({ id: section.id, index, item })));

describe('HELP_SECTIONS', () => {
  it('holds the 31 sections in order with their titles and paragraph counts, 166 paragraphs in all', () => {
    expect(HELP_SECTIONS.map((s) => [s.id, s.title, s.items.length])).toEqual(SECTIONS);
    expect(paragraphs).toHaveLength(166);
  });

  it.each(paragraphs)('$id $index is plain text of one line', ({ item }) => {
    expect(item.trim()).not.toBe('');
    expect(item).not.toMatch(/[<{\n\r]/);
  });

  it.each(paragraphs)('$id $index quotes every interface word of its content in „…”', ({ id, index, item }) => {
    const missing = QUOTED_WORDS[id][index].filter((word) => !item.includes(`„${word}”`));
    expect(missing).toEqual([]);
  });

  it('numbers the first three steps of linking a person with a place', () => {
    const steps = HELP_SECTIONS.find((s) => s.id === 'osoba-miejsce')?.items ?? [];
    expect(steps.slice(0, 3).map((item) => item.slice(0, 3))).toEqual(['1. ', '2. ', '3. ']);
    expect(steps.slice(3).filter((item) => /^\d/.test(item))).toEqual([]);
  });

  it('sets quotations in „ and ” only, always in pairs', () => {
    for (const { item } of paragraphs) {
      expect(item).not.toMatch(/["“]/);
      expect(item.split('„').length).toBe(item.split('”').length);
    }
  });
});

describe('SHORTCUTS', () => {
  it('lists the 40 shortcuts in order', () => {
    expect(SHORTCUTS).toEqual(SHORTCUT_ROWS);
    expect(SHORTCUTS).toHaveLength(40);
  });

  it('has distinct keys texts, which serve as row keys', () => {
    expect(new Set(SHORTCUTS.map((row) => row.keys)).size).toBe(SHORTCUTS.length);
  });
});
