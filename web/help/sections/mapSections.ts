// The guide's paragraphs about maps, snippets, cell-tower stations,
// timelines, links, the time slider and person routes.
import type { HelpItems } from '../helpSectionIds';

export const MAP_SECTIONS: HelpItems<
  'mapy' | 'wstaw-mape' | 'wycinek' | 'bts' | 'os-czasu' | 'powiazania' | 'suwak' | 'trasy'
> = {
  mapy: [
    'Mapę tworzysz w menu „⋯” quovr → „Nowa mapa”; mapy quovr są wymienione w szufladzie „Quovra” pod tablicami. Kliknięcie otwiera edytor mapy, a menu „⋯” mapy zawiera „Zmień nazwę” i „Usuń”.',
    'Przycisk „Ustawienia mapy” w edytorze zmienia nazwę, podkład (Los Santos lub Cayo Perico), styl podkładu, „Pokaż pinezki miejsc”, „Pokaż wszystkie miejsca z kartoteki” i suwaki „Rozmiar pinezek miejsc” oraz „Rozmiar podpisów” (×0,5–×3; dotyczą też okien tej mapy na tablicach).',
    'Przybornik mapy: „Zaznacz” (V), „Pędzel” (B), „Linia” (L, z Shift — strzałka), „Obszar” (A: klikasz narożniki, dwuklik lub Enter zamyka; zamknięty obszar to nowe miejsce), „Miejsce” (M: kliknij na mapie, a pojawi się miejsce i pole jego nazwy; Enter zapisuje, Esc zostawia „Nowe miejsce”, a podpowiedzi pozwalają wybrać istniejące miejsce), „Tekst” (T) i wycinek (W, opisany niżej). Kolor i grubość wybierasz w przyborniku. Pod narzędziami jest oko „Pokaż stacje BTS” / „Ukryj stacje BTS” (S) i „Stacje BTS na mapie”, czyli wybór stacji pokazywanych na tej mapie.',
    'Zaznaczony kształt ma panel „Właściwości kształtu”: kolor, grubość, strzałka, tekst i jego rozmiar oraz pole „Notatka” (z @osobami). Kolor obszaru i jego „Przezroczystość” ustawisz w panelu zaznaczonego miejsca. Zaznaczony tekst ma też biały uchwyt w rogu, którym zmienisz jego rozmiar.',
    'Mapę przesuwasz, przytrzymując Spację i przeciągając; kółko myszy przybliża i oddala. „Cofnij” i „Ponów” działają osobno dla każdej mapy.',
    'Gdy przeciągniesz nazwę mapy z szuflady „Quovra” na tablicę, powstanie okno mapy z żywym widokiem. Jego panel właściwości ustawia widok („Pokaż całą mapę”, „Dopasuj do rysunków”, „Przybliż”, „Oddal”) i przesuwa kadr przyciskami „W lewo / W prawo / W górę / W dół” albo strzałkami (z Shift — drobniej). Zaznaczone okno ma też ＋, − i „Cała mapa”, a kółko myszy nad nim przybliża mapę w oknie. Zmiana rozmiaru okna zachowuje pokazany obszar. Dwuklik albo „Otwórz mapę” otwiera edytor, a po usunięciu mapy okno pokazuje „Brak mapy”.',
    'Los Santos ma gotowe podkłady w trzech stylach: „Atlas”, „Satelita” i „Drogowa” (lista „Styl” w ustawieniach mapy). Cayo Perico nie ma jeszcze grafiki i pokazuje siatkę współrzędnych. Własny obraz dodasz skryptem do kafelków, opisanym w README, w sekcji „Mapy”.',
  ],
  'wstaw-mape': [
    'Na tablicy „Mapa” (P) i „Oś czasu” (O) w przyborniku oraz „Mapa” i „Oś czasu” w panelu „Od czego zacząć?” otwierają okno wyboru z mapami (osiami czasu) quovr i przyciskiem „+ Nowa mapa” („+ Nowa oś czasu”).',
    'Wybrana mapa pokazuje podgląd: kółko myszy przybliża, Spacja (lub środkowy przycisk myszy) z przeciąganiem przesuwa, a zwykłe przeciąganie zaznacza prostokąt. „Wstaw całą mapę” wstawia okno z całym podkładem, a „Wstaw zaznaczony fragment” okno z dokładnie tym kadrem i proporcjami, jak „Wycinek”.',
    'Oś czasu: „Wstaw całą oś” wstawia okno osi czasu, którego zakres obejmuje wszystkie wydarzenia. Okno ląduje na środku widocznej części tablicy i jest zaznaczone, a Ctrl+Z usuwa je jednym krokiem. Esc lub „Anuluj” zamyka okno wyboru bez zmian.',
  ],
  wycinek: [
    'Narzędzie „Wycinek” (W) w edytorze mapy: przeciągnij prostokąt na mapie, a obok niego pojawi się menu.',
    '„Wstaw na tablicę…” wstawia okno mapy z dokładnie tym kadrem i proporcjami na wybraną tablicę tych samych quovr (na środek jej widoku).',
    '„Pobierz PNG” zapisuje fragment jako obraz w wybranej jakości (domyślnie „Najwyższa”), tak jak wygląda w edytorze (łącznie z częściami poza ekranem).',
    'Esc lub „Anuluj” zamyka menu bez zmian.',
  ],
  bts: [
    'Stacje BTS są wspólne dla wszystkich quovr i map (ustawienia aplikacji) i widać je jako półprzezroczyste koła z nazwą.',
    'Stacje dodajesz i edytujesz tylko w oknie „Ustawienia” (ikona ⚙ na dole paska ikon) → „Ustaw BTS”: to mapa na pełnym ekranie z narzędziami „Zaznacz” (V) i „Dodaj stację” (S). Kliknięcie zaznacza stację, przeciąganie ją przesuwa, a uchwyt na jej okręgu zmienia promień (10–5000). Panel stacji zawiera nazwę, X, Y, promień, kolor i „Usuń” (albo Delete). Ctrl+Z / Ctrl+Y cofają i ponawiają, lista obok mapy zaznacza i pokazuje stację, a „Gotowe” lub Esc zamyka edytor.',
    'Na mapie quovr stacje są tylko wyświetlane: oko „Pokaż stacje BTS” / „Ukryj stacje BTS” (S) w przyborniku, a „Stacje BTS na mapie” wybiera „Wszystkie”, „Żadne” lub pojedyncze stacje i pozwala nadać stacji inny kolor na tej mapie („Przywróć kolor stacji” go cofa). Kliknięcie stacji pokazuje jej nazwę i promień; okna tej mapy na tablicach pokazują to samo.',
    '„Pełna kopia zapasowa” zawsze zapisuje też stacje. Eksport pojedynczych quovr zawiera je, gdy zaznaczysz „Dołącz stacje BTS” w menu „⋯” górnego paska (podpowiedź „Więcej — eksport, import, widok, motyw”) albo użyjesz „Eksport ze stacjami BTS” w menu „⋯” quovr.',
    'Import dodaje stacje z pliku do twoich własnych, niczego nie nadpisując ani nie scalając. Limit to 500 stacji: po jego osiągnięciu nie dodasz nowej stacji, a import, który by go przekroczył, zostanie odrzucony.',
  ],
  'os-czasu': [
    'Oś czasu tworzysz w menu „⋯” quovr → „Nowa oś czasu”; osie czasu quovr są w szufladzie „Quovra” (ikona ⏱). Kliknięcie otwiera edytor, a menu „⋯” osi zawiera „Zmień nazwę” i „Usuń”.',
    '„+ Wydarzenie” dodaje wydarzenie na środku widoku w kategorii wybranej na pasku, a dwuklik w pustym miejscu osi dodaje je w tym miejscu. Oś zawiera tylko wydarzenia quovr, które od razu widać w szufladzie „Wydarzenia” i w kronikach; pozycja 📅 na osi i wydarzenie zmieniają się razem (tytuł, czas, opis, w obie strony). Przeciągnięcie wydarzenia zmienia jego czas, a „Do” robi z niego przedział. Wydarzenia z kroniki lub szuflady „Wydarzenia” dodajesz przez „Dodaj na oś czasu…”; dawne zwykłe wydarzenia osi zostały przy aktualizacji zamienione na wydarzenia quovr.',
    'Zaznaczone wydarzenie ma panel „Właściwości wydarzenia”: pola wydarzenia (tytuł, „Kiedy”, „Do”, miejsce, osoby, opis, zdjęcie), „Kategoria na osi” i „Notatka” (z @osobami). Wypełnienie „Do” tworzy przedział, którego koniec musi wypadać po początku; uchwyt na końcu paska zmienia jego długość.',
    'Kółko myszy przybliża i oddala (od minut do dwóch lat), przeciąganie tła przesuwa w czasie, a Shift z przeciąganiem zaznacza prostokątem. „Dopasuj” pokazuje wszystkie wydarzenia, a „Dziś” bieżący dzień.',
    '„Ustawienia osi” (⚙): nazwa i kategorie, każda z nazwą i kolorem; „Dodaj kategorię” dodaje nową, a ✕ usuwa (do 50 kategorii). Oś czasu mieści do 5000 wydarzeń.',
    'Gdy przeciągniesz nazwę osi czasu z szuflady „Quovra” na tablicę, powstanie okno osi czasu z żywym widokiem. Jego panel właściwości ustawia zakres („Dopasuj do wydarzeń”, „Przybliż”, „Oddal”, „Ustaw zakres z edytora”, „Od” i „Do”); „Otwórz oś czasu” otwiera edytor, a po usunięciu osi okno pokazuje „Brak osi czasu”.',
    '„Cofnij” i „Ponów” działają osobno dla każdej osi czasu; Delete usuwa, Ctrl+D duplikuje, a Ctrl+A zaznacza wszystkie wydarzenia.',
  ],
  powiazania: [
    'Powiązanie to nitka między dwiema rzeczami tych samych quovr: elementem tablicy, kształtem lub pinezką miejsca na mapie albo wydarzeniem na osi czasu (dwie ostatnie przez okno mapy lub osi czasu na tablicy). Nitka nigdy nie łączy rzeczy z nią samą. Limit 20000 dotyczy tylko powiązań ze starszych wersji (nitki nie mają własnego limitu).',
    'Panel „Powiązania” pod właściwościami zaznaczonej rzeczy wymienia jej powiązania (rodzaj · dokument › nazwa). „Usuń” usuwa nitkę albo powiązanie utworzone w starszej wersji (nowe powiązania tworzysz tylko jako nitki).',
    '„Skocz do” otwiera tablicę, mapę lub oś czasu z powiązaną rzeczą, zaznacza ją i pokazuje na środku widoku.',
    'Zaznaczenie rzeczy z nitkami podświetla wszystko, co jest z nią powiązane (na tablicy oraz w oknach map i osi czasu), a resztę przyciemnia, ale tylko wtedy, gdy któraś z powiązanych rzeczy jest widoczna. Wydarzenie powiązane z kształtem na mapie ma ikonę 📍.',
    'Nitka do pinezki miejsca liczy się jako powiązanie (w panelu: „Mapa · nazwa mapy › 📍 Miejsce”) tylko wtedy, gdy pinezka jest narysowana w oknie mapy: miejsce jest dodane do tej mapy i ma lokalizację na jej podkładzie, warstwa miejsc jest włączona, a pinezka leży w kadrze okna (miejsce ukryte na mapie daje nitkę przerywaną). W przeciwnym razie nitka jest przerywana i znów staje się ciągła, gdy pinezka będzie widoczna.',
    'Usunięcie kształtu lub wydarzenia, do którego prowadzi nitka, zostawia ją przerywaną (bez powiązania), a „Cofnij” na mapie lub osi czasu przywraca tę rzecz razem z powiązaniem. Usunięcie samego elementu usuwa jego nitki, a „Cofnij” je przywraca.',
  ],
  suwak: [
    'Gdy mapa ma kształty powiązane z wydarzeniami albo pobyty osób, a panel „Trasy osób” jest rozwinięty, edytor mapy pokazuje „Suwak czasu”. Zwinięcie panelu chowa suwak i wyłącza filtr (mapa pokazuje wszystko), a ponowne rozwinięcie przywraca ostatnie położenie.',
    'Przesunięcie suwaka albo przyciski ◀ ▶ („Poprzednie wydarzenie”, „Następne wydarzenie”) pokazują mapę taką, jaka była do godziny X: kształty powiązane z późniejszymi wydarzeniami znikają, a kształty bez powiązań zostają.',
    'Kolejne widoczne kształty powiązane z wydarzeniami łączy przerywana trasa, a każdy jej punkt ma numer zgodny z kolejnością w czasie.',
    '„Wszystko” wyłącza filtr i pokazuje całą mapę bez trasy. Suwak niczego nie zapisuje i nie należy do historii zmian.',
  ],
  trasy: [
    'Pobyty biorą się tylko z wydarzeń: każda osoba wydarzenia jest w jego miejscu w jego czasie („Kiedy”). Wydarzenie bez czasu albo bez miejsca nie trafia na żadną trasę.',
    'Panel „Trasy osób” w edytorze mapy wymienia osoby z pobytami w miejscach przypiętych na podkładzie tej mapy, z liczbą ich punktów.',
    'Wybrana osoba jest rysowana jako przerywana trasa w jej kolorze: punkty są ponumerowane w kolejności czasu, a przy każdym widnieje godzina.',
    'Gdy są pobyty, widać też suwak czasu, a trasy pokazują wtedy tylko pobyty do wybranej godziny. Wybór osób nie jest zapisywany.',
    'Jak powstaje trasa: z wydarzeń quovr, do których należy mapa (np. „Spotkanie” 16.10 22:00 w miejscu „Dom” z dwiema osobami, więc obie trasy mają punkt w miejscu „Dom”). Punkt trasy leży na pinezce miejsca, a przy miejscu-obszarze w środku ciężkości obszaru. Panel „Trasy osób” pokazuje trasy wybranych osób; trasę możesz też narysować ręcznie narzędziem „Linia” (L, z Shift — strzałka).',
  ],
};
