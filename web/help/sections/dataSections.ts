// The guide's paragraphs about export and import, PNG pictures, themes and
// saving.
import type { HelpItems } from '../helpSectionIds';

export const DATA_SECTIONS: HelpItems<'eksport' | 'png' | 'motywy' | 'zapis'> = {
  eksport: [
    'Menu „⋯” („Więcej”) górnego paska zawiera „Eksportuj bieżące quovra” (z opcją „Dołącz stacje BTS”), „Pełna kopia zapasowa” (wszystkie quovra, zawsze ze stacjami BTS), „Importuj…”, „Eksport PNG…” i wybór motywu. Pojedynczą tablicę (z jej podtablicami) eksportujesz z jej menu „⋯” → „Eksportuj tablicę”.',
    'Eksport tworzy plik ZIP ze zdjęciami, mapami i danymi: to kopia zapasowa i sposób na przeniesienie quovr na inny komputer. Eksport tablicy zabiera też mapy i osie czasu quovr pokazane w jej oknach oraz powiązania, których oba końce są w pliku, a eksport quovr — ich mapy, osie czasu i powiązania. Oba zawierają miejsca wskazane odwołaniami ! i miejsca dodane do map (z ich zdjęciami), a „Pełna kopia zapasowa” całą kartotekę miejsc. Okno mapy lub osi czasu z innych quovr (np. po wklejeniu) pokazuje „Brak mapy” albo „Brak osi czasu” i nie jest eksportowane. Powiązania z rzeczami spoza pliku i odwołania ! do miejsc spoza niego są przy imporcie pomijane.',
    'Import zawsze dodaje i niczego nie nadpisuje. Osoby i miejsca identyczne z już istniejącymi (np. po ponownym imporcie własnej kopii) nie są powielane, a odwołania wskazują na istniejące; zmienione trafiają jako kopie. Import, po którym kartoteka miałaby ponad 5000 miejsc, zostanie odrzucony (identyczne miejsca się nie liczą). Przy imporcie pojedynczej tablicy wybierasz, do których quovr ma trafić (albo „Nowe quovra”).',
    'Limity importu: plik do 2 GB; zdjęcie do 500 MB (wszystkie razem do 2 GB); nagranie do 1 GB (wszystkie razem do 2 GB).',
    'Zdjęcia zawsze zostają takie, jakie je dodano, w pełnej rozdzielczości i jakości, nigdy nie są zmniejszane ani ponownie kompresowane (także przy eksporcie i imporcie).',
  ],
  png: [
    'Menu „⋯” → „Eksport PNG…” pokazuje nad tablicą pasek eksportu.',
    'Przeciągając po tablicy, zaznaczasz obszar; możesz zaznaczyć kilka (każdy dostaje numer: „Obszar 1”, „Obszar 2”…). ✕ obok obszaru go usuwa.',
    '„Jakość”: „Najwyższa (do druku i powiększania)” (domyślna, zawsze na początku), „Wysoka”, „Średnia (lżejszy plik)” i „Niska (podgląd)”, każda z rozmiarem w pikselach i szacowanym rozmiarem pliku. „Więcej opcji” oferuje stałe szerokości 3840 lub 7680 px. Bardzo duże obrazy (do 16384 px na bok) są rysowane w częściach, z postępem na pasku, a „Anuluj” przerywa pracę. Ten sam wybór oferuje „Pobierz PNG” wycinka mapy.',
    '„Eksportuj”: jeden obszar pobierasz jako plik PNG, kilka — jako ZIP z plikami obszar-1.png, obszar-2.png…; „Anuluj” (lub Esc) kończy tryb eksportu.',
  ],
  motywy: [
    'Motyw (menu „⋯” → „Papier” / „Tablica” albo „Ustawienia” → „Motyw”) zmienia wygląd: „Papier” (czysta tablica w kratkę z magnesami) lub „Tablica” (korkowa tablica z pinezkami i zwisającymi nitkami).',
    'Motyw zmienia tylko wygląd; dane są w obu te same.',
    'Wybór jest zapamiętywany w tej przeglądarce.',
  ],
  zapis: [
    'Zmiany zapisują się w przeglądarce same (mniej więcej pół sekundy po edycji). Kropka na górnym pasku pokazuje stan: zielona („Zapisano”), żółta („Zapisywanie…”) lub czerwona („Błąd zapisu”).',
    'Dane są tylko na tym komputerze, w tej przeglądarce: nie ma kont ani serwera, a wyczyszczenie danych witryny je usuwa.',
    'Dlatego co jakiś czas użyj polecenia „Pełna kopia zapasowa” i zachowaj plik ZIP jako kopię: zawiera wszystkie quovra, mapy, osoby, miejsca i stacje BTS.',
    'Ikona ⚠ („Brak kopii zapasowej”) na górnym pasku jest widoczna, dopóki masz zmiany, których nie ma jeszcze w pliku ZIP; kliknięcie w nią tworzy pełną kopię zapasową (wszystkie quovra z mapami, osoby i stacje BTS). Eksport pojedynczych quovr, tablicy albo PNG jej nie usuwa. Gdy zamykasz lub przeładowujesz kartę z takimi zmianami, przeglądarka ostrzega przed opuszczeniem strony: dane są wtedy zapisane lokalnie, ale nie ma ich kopii w pliku.',
    'W aplikacji na komputer (Windows, macOS, Linux) każda zmiana od razu trafia do plików wpisów w folderze quovr („Ustawienia” → „Folder quovr”). Kropka na górnym pasku pokazuje też zapis do folderu, a pliki, których nie da się odczytać, są przenoszone do podfolderu „_uszkodzone”. Nie ma znaczka ⚠ ani ostrzeżenia przy zamykaniu: kopią zapasową jest kopia folderu (albo „Pełna kopia zapasowa”, zapisana przez okno „Zapisz jako…”).',
    '„Cofnij” i „Ponów” działają osobno dla każdej tablicy, mapy i osi czasu (do 200 kroków) i nie przetrwają przeładowania strony.',
  ],
};
