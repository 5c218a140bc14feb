// The guide's paragraphs about events and the chronicle, recordings, the
// activity log and place references.
import type { HelpItems } from '../helpSectionIds';

export const EVENT_SECTIONS: HelpItems<'wydarzenia' | 'nagrania' | 'dziennik' | 'odnosniki'> = {
  wydarzenia: [
    'Wydarzenie to wpis w quovrach: tytuł, „Kiedy” (data i godzina z kalendarza; „Teraz”, „Dziś”, „Wczoraj”, opcjonalnie „Do”), „Miejsce” i „Osoby” (oba nieobowiązkowe), opis, notatki i zdjęcie. Wystarczy sam tytuł albo sam czas.',
    'Szuflada „Wydarzenia” (5) wymienia wydarzenia otwartych quovr od najwcześniejszego, z wyszukiwaniem i filtrem osoby lub miejsca. „+ Nowe wydarzenie” tworzy nowe, kliknięcie tytułu otwiera okno „Wydarzenie”, a „Wstaw” lub przeciągnięcie kładzie jego kartę na tablicy.',
    '„Wydarzenie” (E) w przyborniku tworzy nowe wydarzenie i kładzie jego kartę, której pola edytujesz w panelu „Właściwości”. Karta pokazuje datę i godzinę, tytuł, miejsce, osoby (do 4, potem „+N”) i opis; dwuklik otwiera okno wydarzenia.',
    'Karta wydarzenia liczy się jako powiązanie każdej z jego osób z jego miejscem (bez nitki). Nitka od karty wydarzenia do karty osoby dodaje osobę, a do karty miejsca lub pinezki ustawia miejsce (inne miejsce zostanie zastąpione po potwierdzeniu). Usunięcie ani cofnięcie takiej nitki nie zdejmuje osoby ani miejsca z wydarzenia — zmieniasz je w polach wydarzenia.',
    '„Kronika” (K) kładzie kartę z wydarzeniami quovr w kolejności czasu („Bez daty” na końcu). W panelu: tytuł, filtry osoby i miejsca, „Od” / „Do” i „Także oś czasu”. Rozmiar karty zmieniasz uchwytami, jej lista przewija się kółkiem myszy nad kartą, a w eksporcie PNG nadmiar zastępuje napis „+N więcej”.',
    '„Eksportuj kronikę…” (menu karty kroniki, jej panel albo szuflada „Wydarzenia” dla całych quovr) zapisuje kronikę jako PDF A4 lub jako obrazy stron A4 (PNG, „Najwyższa (do druku)” 300 dpi lub „Średnia”): te same wiersze, filtry i kolejność co na karcie, pełne opisy, nagłówek tabeli na każdej stronie i „Strona X z Y”. Możesz wybrać orientację, notatki wydarzeń i zakres dat; kilka obrazów stron trafia do jednego pliku ZIP.',
    'Kliknięcie wiersza kroniki zaznacza kartę tego wydarzenia na tej tablicy i ustawia ją na środku widoku (gdy karty nie ma, otwiera okno wydarzenia); wiersz osi czasu otwiera oś czasu przy tym wydarzeniu.',
  ],
  nagrania: [
    'Nagranie dodasz przyciskiem „Nagranie” w przyborniku (albo „Nagranie…” w menu kontekstowym tablicy): „Wybierz plik z dysku” albo pole „Wklej link”. Plik możesz też upuścić na tablicę, a link YouTube, Twitch, Streamable lub Kick wkleić przez Ctrl+V; w obu przypadkach powstaje karta nagrania.',
    'Obsługiwane formaty: wideo MP4, WEBM, MOV, M4V i dźwięk WAV, MP3, M4A, OGG, OPUS, FLAC. W aplikacji na komputer plik trafia do folderu quovr (podfolder „nagrania”) i jest odtwarzany prosto z dysku; w przeglądarce jest przechowywany w jej pamięci.',
    'Odtwarzacz otworzysz dwuklikiem na karcie albo przyciskiem ▶. Plik odtwarza się jako wideo lub dźwięk z listą momentów; przy linku masz „Otwórz w przeglądarce” (serwisy blokują osadzanie, więc nagranie otwiera się w przeglądarce systemowej).',
    'Momenty to znaczniki czasu z opisem; czas wpisujesz np. jako 1:23:45, 83:12 lub 45. „+ Moment tutaj” w odtwarzaczu dodaje moment w bieżącym miejscu nagrania, a „Wklej momenty” dodaje wiele naraz z wierszy „czas opis” (np. z opisu VOD). Kliknięcie momentu pliku przewija do niego i odtwarza; przy linku „Otwórz od 1:23:45” otwiera nagranie w przeglądarce od tego czasu (YouTube, Twitch, Kick; Streamable otwiera się od początku).',
    'Powiązanie z wydarzeniem: w panelu „Właściwości” karty wybierz „Powiąż z wydarzeniem” albo „Utwórz wydarzenie z nagrania” (z datą i godziną w grze). Nagranie pojawi się wtedy na osi czasu i w kronice jak każde wydarzenie; „Odłącz” usuwa powiązanie.',
    'Szuflada „Nagrania” (7) wymienia wszystkie nagrania quovr (nazwa, rodzaj, długość, rozmiar); kliknięcie lub przeciągnięcie wstawia kartę. Usunięcie karty nie usuwa nagrania z szuflady.',
    'Plik większy niż 50 MB najpierw wywołuje ostrzeżenie „Duże nagranie”: takie quovra trudno komuś wysłać, lepiej więc wgrać nagranie na YouTube (np. jako niepubliczne) i dodać link. „Dodaj mimo to” dodaje plik.',
    'Eksport ZIP powstaje w pamięci, więc nagrania większe niż 1 GB albo ponad 1,5 GB łącznie w jednym eksporcie zostają pominięte; pominięte zostają też nagrania, przez które plik przekroczyłby 2 GB, czyli najwięcej, ile przyjmuje import. Karta i jej momenty zostają, ale po imporcie karta pokazuje „Brak pliku nagrania”; komunikat po eksporcie wymienia pominięte nagrania.',
  ],
  dziennik: [
    'Szuflada „Dziennik” (klawisz 6) wymienia 50 ostatnich zmian w quovrach, mapach, osiach czasu, wpisach osób i miejsc oraz stacjach BTS, a także importy, od najnowszych, w stylu „Dodano notatkę „…””. Szybkie kolejne zmiany jednego elementu łączą się w jeden wpis.',
    'Kliknięcie wpisu otwiera dokument i zaznacza zmienioną rzecz (Ctrl/⌘+klik — w nowej karcie); wpisy kartoteki otwierają okno osoby lub miejsca albo ustawienia BTS. Gdy tej rzeczy już nie ma, otwiera się tylko dokument.',
    '„Tylko te quovra” zawęża listę do quovr otwartego dokumentu, a „Wyczyść dziennik” (po potwierdzeniu) go opróżnia, przy czym same zmiany zostają. Dziennik przetrwa przeładowanie strony, ale nie wchodzi do eksportu ZIP.',
    'Dziennik niczego nie cofa: zmiany w dokumencie cofasz przyciskiem „Cofnij” i klawiszami Ctrl+Z, a kroki cofania nie trafiają do dziennika.',
  ],
  odnosniki: [
    'Każde pole, które obsługuje @osoby (notatki, tekst notatek i nagłówków, opis i notatka wydarzenia, notatka kształtu, notatki osób, miejsc i wydarzeń), obsługuje też ! (miejsce). W notatkach osób, miejsc i wydarzeń ! tylko wstawia tekst (bez etykiet, powiązań i „Występuje w”).',
    '! podpowiada miejsca z kartoteki i wstawia !Nazwa; „+ Nowe miejsce „…”” od razu tworzy miejsce, nawet jeśli potem anulujesz edycję.',
    '↑ / ↓ zmieniają wybór, a Esc zamyka tylko listę. Przy ! Enter lub Tab wstawiają miejsce dopiero po wyborze strzałkami ↑ / ↓ albo gdy wpisany początek (co najmniej 2 znaki) pasuje do nazwy; w przeciwnym razie działają jak zwykle.',
    'Ręcznie wpisane !Nazwa i @Imię Nazwisko muszą się zgadzać co do wielkości liter, więc bezpieczniej wybierać z listy. Zmiana nazwy osoby lub miejsca przepisuje odwołania @ / ! w rzeczach, które na nie wskazują.',
    'Pod elementem pojawiają się etykiety: @osoba (kliknięcie otwiera kartotekę) i !miejsce z ikoną kategorii (kliknięcie otwiera okno miejsca). Jedna rzecz pamięta do 50 miejsc.',
    'Czas nie jest już odwołaniem: tekst #… zostaje zwykłym tekstem (bez podpowiedzi i etykiet). To, kiedy coś się stało, zapisujesz wydarzeniem (szuflada „Wydarzenia”); dawne pobyty zapisane przez #czas zostały przy pierwszym uruchomieniu zamienione na wydarzenia.',
  ],
};
