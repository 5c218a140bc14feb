// The guide's paragraphs about persons, phones, the first steps, stamps, the
// library, notes and places.
import type { HelpItems } from '../helpSectionIds';

export const REGISTRY_SECTIONS: HelpItems<
  'osoby' | 'telefony' | 'start' | 'pieczatki' | 'biblioteka' | 'notatki' | 'miejsca'
> = {
  osoby: [
    'Okna nowej osoby, nowego miejsca i nowego wydarzenia mają przyciski „Dodaj” (zachowuje wpis) i „Anuluj” (usuwa dopiero utworzony wpis, a jeśli coś już w nim wpisano, najpierw pyta). Enter w polu jednowierszowym oznacza „Dodaj” (w wielowierszowym Ctrl+Enter), a Esc — „Anuluj”; na początku fokus jest w pierwszym polu. Przy edycji istniejącego wpisu zobaczysz „Zamknij”.',
    'Osoby są wspólne dla wszystkich quovr: szuflada „Osoby” (klawisz 3) → „+ Nowa osoba” albo „Osoba” w przyborniku.',
    'W oknie „Kartoteka” podajesz zdjęcie („Wybierz z biblioteki” lub „Wgraj z dysku”), imię, nazwisko, pole „Rodzina / organizacja”, narodowość i notatki.',
    '„Powiązania” w kartotece łączą osoby ze sobą (to co innego niż nitki na tablicy): wyszukaj osobę, wpisz etykietę (np. „brat”) i kliknij „Dodaj”. Sekcja „Występuje na tablicach” prowadzi do tablic, na których jest ta osoba.',
    'Kartę osoby wstawisz przyciskiem „Wstaw” w szufladzie „Osoby” albo przeciągając osobę na tablicę; dwuklik na karcie otwiera kartotekę.',
    'Gdy karta jest zaznaczona, w polu „Wyświetlanie” wybierasz „Zdjęcie”, „Podstawowe” lub „Pełne”; „Otwórz kartotekę” działa także z panelu właściwości.',
    '„Usuń osobę” wymaga potwierdzenia; karty tej osoby na tablicach pokazują potem „Brak osoby”.',
    'Zmian w kartotece nie cofniesz przyciskiem „Cofnij” tablicy.',
  ],
  telefony: [
    'Sekcja „Telefony” w kartotece osoby: „+ Dodaj numer”, numer w takiej postaci, w jakiej go wpiszesz (np. 555-0142), i etykieta (prywatny, służbowy…). Numery są porównywane po cyfrach, więc 555-0142 i 5550142 to ten sam numer. „▦” obok numeru kładzie go na tablicy jako kartę. Na karcie osoby pole „Telefon” włączysz w „Pokaż na karcie” (domyślnie jest ukryte).',
    'Numer wspólny dla kilku osób pokazuje „Ten sam numer: …” (kliknięcie otwiera tę osobę) i przycisk „Połącz nitką”, który na aktywnej tablicy rysuje między kartami tych osób nitkę z tym numerem, a brakującą kartę wstawia obok.',
    'Karta „Numer telefonu” (przybornik, menu „Dodaj tutaj”) przechowuje numer, etykietę i notatkę i może przyjmować nitki (np. nierozpoznany numer z billingu). Pokazuje osoby z tym numerem, a „Przypisz do osoby” w panelu przypisuje numer wybranej osobie. Osoby znajdziesz też po numerze albo jego fragmencie w szufladzie „Osoby” i w Ctrl+K.',
  ],
  start: [
    'Pusta tablica pokazuje panel „Od czego zacząć?” z przyciskami „Zdjęcie”, „Notatka”, „Osoba”, „Miejsce”, „Mapa”, „Oś czasu” i „Jak używać?”; panel znika po dodaniu pierwszego elementu.',
    'Wąski pasek podpowiedzi na dole tablicy mówi, co robi bieżące narzędzie (w edytorze osi czasu streszcza obsługę osi); nie zasłania suwaka czasu. „Ukryj podpowiedzi” zwija go do ikony „?” („Pokaż podpowiedzi” go przywraca); wybór jest zapamiętywany.',
    'Nad każdym przyciskiem i ikoną po krótkiej chwili pojawia się dymek z nazwą i klawiszem (także przy fokusie z klawiatury). Prawy przycisk myszy otwiera menu kontekstowe, a „Szukaj” (Ctrl+K) znajdzie prawie wszystko.',
    '„Jak używać?” na dole paska ikon (i przycisk w panelu startowym) w każdej chwili otwiera ten przewodnik.',
  ],
  pieczatki: [
    'Zdjęcia, karty osób i karty miejsc mogą mieć pieczątkę: wpisz jej tekst w pole „Pieczątka” w panelu „Właściwości” (do 24 znaków) i wybierz „Kolor pieczątki”: czerwony, niebieski lub czarny. Pieczątka jest rysowana w prawym dolnym rogu obrazu.',
    'Bez własnego tekstu karta pokazuje domyślną pieczątkę swojego rodzaju (np. MIEJSCE na karcie miejsca, KARTOTEKA na podstawowej karcie osoby w motywie „Papier”). Pusty tekst usuwa pieczątkę, a „Przywróć domyślną” przywraca domyślną.',
    'Pieczątka trafia razem z kartą do eksportów ZIP i PNG.',
  ],
  biblioteka: [
    'Biblioteka to trzy szuflady paska ikon: „Zdjęcia” (2), „Osoby” (3) i „Miejsca” (4).',
    'Raz dodane zdjęcia wykorzystasz ponownie w innych quovrach bez ponownego wgrywania.',
    'Szuflady „Osoby” i „Miejsca” mają filtry: „Tylko z tych quovr” (osoby i miejsca użyte w quovrach otwartej tablicy, mapy lub osi czasu — na kartach, w odnośnikach @ i !, w kształtach na mapach, w wydarzeniach, w nitkach do pinezek i jako miejsca dodane do map tych quovr; w wąskiej szufladzie „Z tych quovr”), nieaktywny, gdy żaden dokument nie jest otwarty; do tego lista „Rodzina / organizacja” (osoby) lub „Kategoria” (miejsca) i licznik „Wyników: N”. Filtry łączą się z polem „Szukaj…” i nie są zachowywane po przeładowaniu strony.',
    '„Szukaj…” filtruje zdjęcia po nazwie, a osoby po imieniu, nazwisku i rodzinie, bez względu na wielkość liter i polskie znaki.',
    '„Wstaw” dodaje pozycję na środku widoku; możesz też przeciągnąć ją w wybrane miejsce tablicy.',
    'Przyciski „Wstaw” są nieaktywne, dopóki nie otworzysz żadnej tablicy.',
  ],
  notatki: [
    'Każdy element i każda nitka mają pole „Notatka” w panelu „Właściwości”.',
    'Niepusta notatka widnieje na tablicy jako karteczka pod elementem (pod środkiem nitki): kilka wierszy zakończonych „…”. Kliknięcie ją rozwija, kolejne zwija. Jej wygląd zależy od motywu, a do eksportu PNG trafia w takiej postaci, w jakiej ją widać.',
    'Przełącznik „Pokaż notatkę na tablicy” chowa karteczkę i zostawia małą ikonę kartki, która po najechaniu pokazuje tekst.',
    'Gdy wpiszesz @ w notatce albo w tekście notatki lub nagłówka, zobaczysz podpowiedzi osób; ↑ / ↓ zmieniają wybór, Enter lub Tab wstawiają osobę, a Esc zamyka listę.',
    'Wspomniane osoby pojawiają się jako etykiety @Imię Nazwisko pod zdjęciami, notatkami, nagłówkami i teczkami tablic (nie pod nitkami ani kartami osób); kliknięcie etykiety otwiera kartotekę.',
    'Osoba wspomniana w tekście jest wymieniona w sekcji „Występuje na tablicach” w swojej kartotece.',
  ],
  miejsca: [
    'Miejsca (domy, firmy, tereny, spoty) są wspólne dla wszystkich quovr, tak jak osoby: szuflada „Miejsca” (klawisz 4) → „+ Nowe miejsce”. Kartoteka mieści do 5000 miejsc.',
    '„Miejsce” w przyborniku otwiera wyszukiwanie miejsc: wybrane miejsce albo „+ Nowe miejsce” kładzie na tablicy kartę miejsca (zdjęcie, nazwa, kategoria). Dwuklik otwiera okno miejsca. Nitka do osoby uzupełnia jego pole „Powiązane osoby”, a kliknięcie osoby na tej liście przenosi do jej karty.',
    '„Przypnij na mapie” → wybierz mapę → kliknij punkt w edytorze mapy (Esc anuluje); na czas przypinania szuflada i okno miejsca się zamykają. Miejsce ma jedną lokalizację, a „Usuń lokalizację” ją usuwa.',
    'Każda pinezka i każdy obszar na mapie to miejsce z kartoteki. Miejsce ma jedną lokalizację (kartoteka to jedna wspólna mapa miejsc), ale każda mapa pokazuje tylko miejsca do niej dodane (nowa mapa jest pusta). Miejsce dodasz do mapy narzędziem „Miejsce” (M) lub „Obszar” (A), przeciągając je z szuflady „Miejsca” na otwartą mapę (miejsce bez lokalizacji trafi w punkt upuszczenia, a przy lokalizacji na innym podkładzie najpierw padnie pytanie „Przenieść pinezkę miejsca tutaj?”) albo przyciskiem „Dodaj do tej mapy” w szufladzie.',
    'Pinezka to kropla w kolorze kategorii z ikoną miejsca w główce i nazwą na białej tabliczce; obszar ma ikonę i nazwę pośrodku. W tłoku nachodzące na siebie tabliczki są ukrywane. W trybie „Zaznacz” kliknięcie zaznacza miejsce (panel: pola miejsca, „Ukryj na tej mapie”, „Usuń lokalizację”, „Usuń miejsce”), a dwuklik otwiera okno miejsca. Zaznaczoną pinezkę lub obszar możesz przeciągać, a narożniki obszaru — za białe uchwyty. Delete ukrywa zaznaczone miejsca na tej mapie; Ctrl+Z w edytorze mapy cofa te zmiany (cofnięte nowe miejsce znika z kartoteki).',
    'W oknie „Miejsce” podajesz zdjęcie, nazwę, kategorię (Dom, Biznes, Teren, Spot, Inne), opis i notatki. Ikonę zmienisz przyciskiem „Zmień ikonę” w polach miejsca: palety „Budynki”, „Akcja”, „Znaki”, pole „Własna” (jedno emoji lub znak) albo „Domyślna” według kategorii (Dom 🏠, Biznes 🏪, Teren 🌲, Spot 📍, Inne 📌).',
    '„Ustawienia mapy”: „Pokaż pinezki miejsc” wyłącza warstwę miejsc, a „Pokaż wszystkie miejsca z kartoteki” pokazuje podgląd całej kartoteki na tym podkładzie, nie dodając miejsc do mapy. W szufladzie „Miejsca” „Mapa wszystkich miejsc” pokazuje wszystkie przypięte miejsca (z wyborem podkładu), a „Pokaż na mapie” obok miejsca otwiera mapę quovr z jego podkładem, wyśrodkowaną na nim. Dawne znaczniki i obszary map zostały zamienione na miejsca (także przy imporcie starych kopii).',
    'Sekcja „Występuje w” wymienia elementy, kształty i wydarzenia, które odwołują się do miejsca jako !Nazwa; kliknięcie przenosi do nich. „Usuń miejsce” wymaga potwierdzenia; potem odwołania do niego przestają być etykietami, a jego pinezka znika z map. Zmian w oknie miejsca nie cofniesz przyciskiem „Cofnij”.',
  ],
};
