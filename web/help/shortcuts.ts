// The keyboard shortcuts the guide lists, as display texts; the bindings
// themselves belong to the keyboard map.

export interface Shortcut {
  /** Distinct; also the row key. */
  keys: string;
  action: string;
}

export const SHORTCUTS: readonly Shortcut[] = [
  { keys: '1 – 7', action: 'szuflady: Quovra, Zdjęcia, Osoby, Miejsca, Wydarzenia, Dziennik, Nagrania (ponownie — zamyka)' },
  { keys: 'V', action: 'narzędzie „Zaznacz”' },
  { keys: 'N', action: 'narzędzie „Notatka”' },
  { keys: 'H', action: 'narzędzie „Nagłówek”' },
  { keys: 'C', action: 'narzędzie „Nitka”' },
  { keys: 'B', action: 'na mapie: narzędzie „Pędzel”' },
  { keys: 'L', action: 'na mapie: narzędzie „Linia” (z Shift — strzałka)' },
  { keys: 'A', action: 'na mapie: narzędzie „Obszar”' },
  { keys: 'M', action: 'na mapie: narzędzie „Miejsce”' },
  { keys: 'T', action: 'na mapie: narzędzie „Tekst”' },
  { keys: 'S', action: 'na mapie: pokaż / ukryj stacje BTS; w „Ustaw BTS”: „Dodaj stację”' },
  { keys: 'W', action: 'na mapie: narzędzie „Wycinek” (przeciągnij prostokąt)' },
  { keys: 'P', action: 'na tablicy: „Wstaw mapę” (całą lub fragment)' },
  { keys: 'O', action: 'na tablicy: „Wstaw oś czasu”' },
  { keys: 'E', action: 'na tablicy: nowe wydarzenie i jego karta' },
  { keys: 'K', action: 'na tablicy: karta „Kronika”' },
  { keys: 'F', action: 'na tablicy: tryb prezentacji (◀ ▶ lub strzałki — inne tablice quovr, Esc — wyjście)' },
  { keys: 'Shift+M', action: 'na tablicy: pokaż / ukryj minimapę' },
  { keys: 'Ctrl+Tab / Ctrl+Shift+Tab', action: 'następna / poprzednia karta dokumentu (też Ctrl+PageDown / Ctrl+PageUp)' },
  { keys: 'Alt+W', action: 'zamknij aktywną kartę dokumentu' },
  { keys: 'Shift+F10', action: 'menu kontekstowe (jak prawy przycisk myszy)' },
  { keys: 'Ctrl/⌘+K', action: 'szukaj i polecenia (działa też w polach tekstowych)' },
  { keys: 'Dwuklik na osi', action: 'nowe wydarzenie w tym miejscu' },
  { keys: 'Shift + przeciąganie na osi', action: 'zaznacz wydarzenia prostokątem' },
  { keys: 'Ctrl/⌘+Z', action: 'cofnij' },
  { keys: 'Ctrl+Shift+Z lub Ctrl+Y', action: 'ponów' },
  { keys: 'Delete / Backspace', action: 'usuń zaznaczone' },
  { keys: 'Ctrl+C', action: 'kopiuj zaznaczone elementy' },
  { keys: 'Ctrl+V', action: 'wklej elementy, zdjęcie lub tekst (jako notatkę) ze schowka — pod kursorem' },
  { keys: 'Ctrl+D', action: 'duplikuj zaznaczone' },
  { keys: 'Ctrl+] / Ctrl+[', action: 'warstwa wyżej / niżej (o jedną kartę)' },
  { keys: 'Ctrl+Shift+] / Ctrl+Shift+[', action: 'na wierzch / na spód' },
  { keys: 'Ctrl+A', action: 'zaznacz wszystko' },
  { keys: 'Esc', action: 'zamyka otwarte okno; poza oknem anuluje narzędzie, edycję lub zaznaczenie' },
  { keys: 'Spacja + przeciąganie', action: 'przesuwanie widoku' },
  { keys: 'Kółko myszy', action: 'przybliżanie i oddalanie' },
  { keys: 'Enter', action: 'zatwierdź edycję nagłówka' },
  { keys: 'Ctrl+Enter', action: 'zatwierdź edycję notatki' },
  { keys: '@', action: 'w tekście: lista osób do wspomnienia' },
  { keys: '!', action: 'w tekście: miejsce z kartoteki' },
];
