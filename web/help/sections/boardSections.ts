// The guide's paragraphs about cases, tabs, the board and its threads.
import type { HelpItems } from '../helpSectionIds';
import { SCREENSHOT_KEYS, systemFamily } from '../../ui/platformWords';

export const BOARD_SECTIONS: HelpItems<
  'quovra' | 'karty' | 'statusy' | 'elementy' | 'szybkie-akcje' | 'minimapa' | 'nitki' | 'osoba-miejsce'
> = {
  quovra: [
    'Pasek ikon po lewej otwiera szuflady „Quovra” (1), „Zdjęcia” (2), „Nagrania” (7), „Osoby” (3), „Miejsca” (4), „Wydarzenia” (5) i „Dziennik” (6); otworzysz je też klawiszami 1–7. Nowe quovra zakładasz przyciskiem „+ Nowe quovra” w szufladzie „Quovra”. Przycisk „+” przy quovrach („Dodaj do quovr”) oferuje „Nowa tablica”, „Nowa mapa”, „Nowa oś czasu” i „Nowe wydarzenie”, a ich menu „⋯” („Opcje”) zawiera „Nowa tablica”, „Nowa mapa”, „Nowa oś czasu”, „Zmień nazwę”, „Status”, „Priorytet”, „Eksportuj quovra”, „Eksport ze stacjami BTS” i „Usuń”.',
    'Kliknij nazwę tablicy w szufladzie, aby ją otworzyć. Menu „⋯” tablicy zawiera „Otwórz w nowej karcie”, „Zmień nazwę”, „Opis…” (opis tablicy, który widać po najechaniu na nią kursorem), „Nowa podtablica”, „Eksportuj tablicę” i „Usuń”.',
    'Podtablice są zagnieżdżone pod swoją tablicą nadrzędną; strzałkami ▾ / ▸ zwijasz i rozwijasz drzewo.',
    'Otwarte dokumenty są kartami pod górnym paskiem. Gdy najedziesz na kartę, zobaczysz jej ścieżkę, np. „Quovra › Tablica › Podtablica”. Strzałka ▾ na aktywnej karcie wyświetla listę tablic, map i osi czasu tych quovr: wiersz quovr otwiera szufladę „Quovra”, a wiersze ze strzałką ↑ prowadzą do tablic nadrzędnych.',
    'Szuflada otwiera się nad tablicą; zamkniesz ją klawiszem Esc, kliknięciem w tablicę albo ikoną tej szuflady. Przycisk „Przypnij” w nagłówku szuflady dokuje ją obok tablicy, gdy okno ma co najmniej 1100 px szerokości (w węższym oknie szuflada leży nad tablicą), a ikona przypiętej szuflady ją chowa. Na dole paska ikon znajdziesz „Szukaj”, „Jak używać?” i „Ustawienia”.',
    'Ctrl/⌘+K lub „Szukaj” otwiera paletę: jedno pole znajduje quovra, dokumenty, osoby, miejsca, wydarzenia, elementy tablic i polecenia (np. „Nowa mapa”, „Motyw: Tablica”). Strzałkami ↑ / ↓ wybierasz, Enter otwiera, Shift+Enter wstawia kartę osoby, miejsca lub wydarzenia na aktywną tablicę, Ctrl/⌘+Enter otwiera w nowej karcie, a Esc zamyka paletę. Gdy pole jest puste, widzisz ostatnio wybrane pozycje.',
    'Teczkę tablicy (kartę w kształcie teczki) otworzysz dwuklikiem albo przyciskiem „Otwórz” w panelu właściwości. Gdy przeciągniesz nazwę tablicy z szuflady „Quovra” na tablicę, powstanie teczka prowadząca do tej tablicy.',
    'Usunięcie tablicy albo quovr wymaga potwierdzenia i nie da się go cofnąć.',
  ],
  karty: [
    'Otwarte tablice, mapy i osie czasu są kartami na górnym pasku, jak w przeglądarce (najwyżej 20; układ kart jest zapamiętywany). Zwykłe kliknięcie dokumentu w szufladzie zastępuje aktywną kartę, a Ctrl/⌘+klik, środkowy przycisk myszy lub „Otwórz w nowej karcie” otwierają nową. Przycisk „+” („Nowa karta”) sprawia, że następny otwarty dokument dostanie własną kartę.',
    'Kliknięcie aktywuje kartę, „×” albo środkowy przycisk myszy ją zamyka, a przeciąganie zmienia kolejność kart. Po najechaniu na kartę widzisz ścieżkę dokumentu. Gdy karty się nie mieszczą, pojawiają się strzałki przewijania. Po zamknięciu ostatniej karty wracasz do ekranu startowego.',
    'Strzałka ▾ na aktywnej karcie („Przełącz dokument”) wyświetla listę dokumentów tych quovr: wiersz z ich nazwą otwiera szufladę „Quovra”, a wiersze ze strzałką ↑ prowadzą do tablic nadrzędnych.',
    'Klawisze: Ctrl+Tab i Ctrl+Shift+Tab przełączają karty (albo Ctrl+PageDown i Ctrl+PageUp, jeśli przeglądarka zajmuje Ctrl+Tab), a Alt+W zamyka aktywną kartę. Na liście kart ← →, Home i End przenoszą fokus, Enter aktywuje kartę, a Delete ją zamyka.',
    'Usunięcie dokumentu zamyka jego kartę.',
  ],
  statusy: [
    'Przycisk „+ Nowe quovra” (albo polecenie palety „Nowe quovra z szablonu…”) otwiera okno z polem nazwy i szablonami „Puste”, „Napad”, „Gang / organizacja”, „Zabójstwo” i „Handel”. Enter w polu nazwy zakłada puste quovra.',
    'Szablon przygotowuje tablicę główną z gotowymi nagłówkami (np. „Podejrzani”, „Świadkowie”, „Dowody”), a zależnie od rodzaju sprawy także mapę quovr, oś czasu i kartę „Kronika”. Wszystko możesz później zmienić; zastosowanie szablonu nie jest krokiem, który da się cofnąć.',
    'W menu „⋯” quovr pozycja „Status” ustawia „Otwarte”, „W toku” lub „Zamknięte” (kolorowa kropka przy nazwie), a „Priorytet” ustawia „Brak”, „Niski” lub „Wysoki” (znaczek przy nazwie).',
    'Przełącznik „Pokaż zamknięte” w szufladzie „Quovra” ukrywa lub pokazuje zamknięte quovra (wybór jest zapamiętywany). Status i priorytet trafiają do eksportu ZIP, a quovra ze starych kopii mają po imporcie status „Otwarte”.',
  ],
  elementy: [
    'Pionowy przybornik po lewej stronie tablicy zawiera „Zaznacz”, „Zdjęcie”, „Notatka”, „Nagłówek”, „Nitka”, „Osoba”, „Miejsce”, „Mapa” (P), „Oś czasu” (O), „Wydarzenie” (E) i „Kronika” (K); po najechaniu kursorem zobaczysz nazwę i klawisz każdego narzędzia.',
    '„Osoba” i „Miejsce” otwierają wyszukiwanie w kartotece: wybierz wpis (↑ / ↓, Enter) albo „+ Nowa osoba” / „+ Nowe miejsce”, co od razu tworzy wpis z podaną nazwą i wstawia jego kartę.',
    `Zdjęcia dodasz przyciskiem „Zdjęcie”, upuszczając na tablicę pliki PNG, JPG, WEBP lub GIF albo wklejając obraz ze schowka przez Ctrl+V (trafi pod kursor). Zrzut ekranu z gry: ${SCREENSHOT_KEYS[systemFamily()]}, a potem Ctrl+V na tablicy. Wklejony zwykły tekst staje się nową notatką.`,
    'Notatki i nagłówki: wybierz narzędzie (albo N / H), kliknij na tablicy i pisz; tekst poprawisz później dwuklikiem.',
    'Zaznaczony element ma po prawej panel „Właściwości” ze zwijanymi sekcjami „Wygląd”, „Pieczątka”, „Notatka”, „Powiązania” i „Warstwa”. Karty osób, miejsc i wydarzeń dodają pola z kartoteki, a teczka podtablicy swoje pola „Nazwa” i „Opis”. „Zwiń panel” zmniejsza go do wąskiego paska („Rozwiń panel” go przywraca). Od szerokości okna 1100 px panel zajmuje miejsce obok tablicy, w węższym oknie leży nad nią.',
    'Kolejność warstw: „Na wierzch” i „Na spód” (Ctrl+Shift+] / Ctrl+Shift+[) przenoszą element na sam wierzch lub na sam spód, a „Wyżej” i „Niżej” (Ctrl+] / Ctrl+[) o jeden krok: nad najbliższą kartę, która na nim leży, albo pod najbliższą, na której on leży. „Usuń” usuwa element.',
    'Elementy przeciągasz myszą; ramka narysowana na pustym tle zaznacza kilka naraz (Shift dodaje do zaznaczenia). Ctrl+C / Ctrl+V kopiują i wklejają (wklejone elementy trafiają pod kursor; Ctrl+C zostawia też w schowku systemowym krótki tekst „Morvenna: skopiowano …”, dzięki któremu da się odróżnić nowszą kopię zrobioną gdzie indziej). Ctrl+D duplikuje.',
    'Tło przesuwasz, przytrzymując Spację i przeciągając; kółko myszy przybliża i oddala widok.',
  ],
  'szybkie-akcje': [
    'Nad zaznaczonym elementem pasek szybkich akcji oferuje „Kolor”, „Notatka” (przenosi do pola w panelu), „Poprowadź nitkę” (przeciągnij ikonę na inny element), „Duplikuj”, „Wyżej”, „Niżej”, „Usuń” i „Więcej właściwości” (menu elementu z pozycją „Właściwości…”). Notatki, kronika i karty mają też „Mniejszy tekst” i „Większy tekst” (A− / A+), działające jak „Rozmiar tekstu” w panelu (70–250%). Nitka ma kolor, grubość, etykietę i „Usuń”, a okno mapy ＋, −, „Cała mapa” i „Otwórz mapę”. Przy kilku elementach zostają tylko wspólne akcje; pasek znika podczas przeciągania, przybliżania i edycji tekstu.',
    'Prawy przycisk myszy (albo Shift+F10 lub klawisz menu) otwiera menu kontekstowe. Na pustej tablicy: „Dodaj tutaj ▸” (notatka, nagłówek, zdjęcie, osoba, miejsce, wydarzenie, kronika, mapa, oś czasu — w klikniętym punkcie), „Wklej”, „Zaznacz wszystko”, „Dopasuj widok”. Na elemencie: „Otwórz …”, „Notatka”, „Nitka z tego elementu”, „Kolor”, „Duplikuj”, „Na wierzch”, „Wyżej”, „Niżej”, „Na spód”, „Kopiuj”, „Usuń”. Na mapie: „Dodaj miejsce tutaj…” i „Wycinek”. Strzałkami wybierasz pozycję, Enter ją wykonuje, → i ← otwierają i zamykają podmenu, a Esc zamyka menu.',
    'Nitkę z ikony na pasku rysujesz dokładnie tak samo jak z uchwytu ⊕ obok elementu.',
  ],
  minimapa: [
    'Minimapa to mały widok całej tablicy w jej prawym dolnym rogu, z ramką bieżącego widoku; kliknięcie lub przeciąganie na minimapie przesuwa widok. Pojawia się sama, gdy na tablicy jest co najmniej 10 elementów. Shift+M, przycisk „Ukryj minimapę” lub polecenie „Minimapa” (Ctrl+K albo menu „⋯”) ją chowają, a gdy jest ukryta, pokazują ją także przy mniejszej liczbie elementów; wybór jest zapamiętywany.',
    'Tryb prezentacji (F lub polecenie „Tryb prezentacji”) chowa pasek ikon, górny pasek, przybornik i panele, a tablicę pokazuje na pełnym ekranie, jeśli przeglądarka na to pozwala. Elementy możesz wtedy tylko oglądać; kliknięcie elementu z notatką pokazuje notatkę.',
    '„Poprzednia tablica” i „Następna tablica” (← →) przełączają między tablicami quovr w kolejności drzewa, a „Zakończ prezentację” (Esc) wraca do edycji. Otwarcie innego dokumentu (np. mapy z Ctrl+K) też kończy prezentację.',
  ],
  nitki: [
    'Nitka to jedyny sposób łączenia rzeczy: przeciągnij od jednego elementu do drugiego, najprościej z uchwytu ⊕ obok zaznaczonego elementu, albo użyj narzędzia „Nitka” (klawisz C) — przeciągając lub klikając najpierw jeden element, a potem drugi.',
    'Koniec nitki może trafić w kształt (obszar w dowolnym miejscu wewnątrz) lub pinezkę miejsca w oknie mapy albo w wydarzenie w oknie osi czasu na tablicy; nitka łączy wtedy element właśnie z tą rzeczą (podczas przeciągania oznacza ją pierścień). Nitka do obszaru kończy się w jego środku ciężkości.',
    'Nitki zaczynają się też od rzeczy wewnątrz okna: w trybie „Zaznacz” przeciągnij od pinezki, kształtu (linii, tekstu, obszaru — z wnętrza lub krawędzi) albo wydarzenia. Okno nie musi być zaznaczone i zostaje na miejscu, także przy pinezce, która ma już nitkę; pinezka leżąca na obszarze ma pierwszeństwo przed obszarem. Przeciągnięcie z pustej mapy lub z ramki przesuwa okno, a kliknięcie je zaznacza. Zaznaczone okno mapy lub osi czasu ma w lewym górnym rogu uchwyt „Przesuń okno”, który zawsze je przesuwa; okno w większym zaznaczeniu przesuwa się razem z grupą.',
    'Esc albo kliknięcie w puste tło przerywa rysowanie nitki.',
    'Zaznaczona nitka ma w panelu „Właściwości” pole „Etykieta” (np. „zna się z”) i kolor. W etykiecie działają @osoba i !miejsce; to pole jednowierszowe, które zatwierdzasz Enterem.',
    'Kolor nitki wybierasz z 12 próbek (albo „Własny…”), a „Grubość” (1–8 px) przyciskami lub suwakiem; nowe nitki dostają ostatnio wybrany kolor i grubość, dopóki nie zamkniesz aplikacji. „Położenie” (w panelu lub menu kontekstowym, także dla kilku nitek naraz): „Automatycznie” (domyślnie: pod własnymi kartami, widoczna nad innymi), „Pod kartami”, „Nad kartami” lub „Prześwitujące” (nad kartami, ale na nich półprzezroczysta). Najechanie na kartę lub jej zaznaczenie podświetla jej nitki i karty na ich drugich końcach, a resztę przyciemnia.',
    'Nitka między kartą osoby a kartą miejsca (lub pinezką) nie mówi, kiedy osoba tam była: po jej utworzeniu dymek „Byli tam o konkretnej porze? Utwórz wydarzenie” tworzy wydarzenie (pobyt) z tą osobą i tym miejscem. Nitka od karty wydarzenia do karty osoby, karty miejsca lub pinezki dodaje je do wydarzenia.',
    'Aby usunąć nitkę, zaznacz ją i naciśnij Delete albo „Usuń”. Usunięcie elementu usuwa jego nitki, a „Cofnij” przywraca je razem z nim. Usunięcie kształtu na mapie lub wydarzenia, do którego prowadzi nitka, zostawia ją przerywaną (bez powiązania).',
  ],
  'osoba-miejsce': [
    '1. Połóż na tablicy kartę osoby („Osoba” w przyborniku albo szuflada „Osoby”).',
    '2. Połóż kartę miejsca (przycisk „Miejsce” albo szuflada „Miejsca”) albo użyj pinezki lub obszaru tego miejsca w oknie mapy.',
    '3. Zaznacz kartę osoby, chwyć ⊕ z jej boku i upuść na karcie miejsca, pinezce lub obszarze (każdy obszar i każda pinezka to miejsce z kartoteki). Podczas przeciągania możliwe cele są podświetlone, a ten pod kursorem ma napis „Upuść tutaj”. Tak samo działa to od karty miejsca do karty osoby.',
    'Samo powiązanie nie mówi, kiedy; czas i trasę zapisujesz przez wydarzenie: „Utwórz wydarzenie” w dymku przy nowej nitce albo wydarzenie w szufladzie „Wydarzenia”.',
    'Skrót: „Powiąż z miejscem…” w kartotece osoby („Powiąż z osobą…” w oknie miejsca), a potem wybierz wpis albo „+ Nowe miejsce”. Na otwartej tablicy karty pojawią się obok siebie (istniejące zostaną użyte ponownie), połączone nitką.',
  ],
};
