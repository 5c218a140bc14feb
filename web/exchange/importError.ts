/** The failure of reading or importing an archive; its message is shown to the user as it stands. */
export class ImportError extends Error {
  constructor(message: string) {
    super(message);
    this.name = 'ImportError';
  }
}

export const NOT_AN_ARCHIVE_MESSAGE = 'To nie jest plik Morvenna.';
export const NEWER_VERSION_MESSAGE =
  'Plik pochodzi z nowszej wersji aplikacji i nie da się go w całości odczytać. Zaktualizuj aplikację.';
export const DAMAGED_ARCHIVE_MESSAGE = 'Plik jest uszkodzony lub niekompletny.';
export const TOO_LARGE_MESSAGE = 'Plik jest za duży.';
export const CASE_NOT_FOUND_MESSAGE = 'Nie znaleziono wybranych quovr.';
export const IMPORT_FAILED_MESSAGE = 'Nie udało się zaimportować pliku.';
export const tooManyEventsMessage = (limit: number): string => `Za dużo wydarzeń w quovrach (limit ${limit}).`;
export const tooManyPlacesMessage = (limit: number): string => `Za dużo miejsc (limit ${limit}).`;
export const TOO_MANY_STATIONS_MESSAGE = 'Za dużo stacji BTS (limit 500).';
export const tooManyLinksMessage = (limit: number): string => `Za dużo powiązań w quovrach (limit ${limit}).`;
