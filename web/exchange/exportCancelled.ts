/** A running export was aborted; the caller stops quietly and shows nothing. */
export class ExportCancelled extends Error {
  constructor() {
    super('Anulowano eksport.');
    this.name = 'ExportCancelled';
  }
}
