import { describe, expect, it, vi } from 'vitest';
import { loadReports } from './loadReports';

const actions = () => ({ revealQuarantine: vi.fn(), relink: vi.fn() });

describe('loadReports', () => {
  it('reports nothing of a clean load', () => {
    expect(loadReports({ loaded: { broken: [], warnings: [] }, missing: [] }, actions())).toEqual([]);
  });

  it('counts the damaged files and shows the quarantine folder on demand', () => {
    const run = actions();
    const [report, ...rest] = loadReports({ loaded: { broken: ['a.json', 'b.json'], warnings: [] }, missing: [] }, run);
    expect(rest).toEqual([]);
    expect(report).toMatchObject({ kind: 'error', text: 'Pominięto uszkodzone pliki: 2 — przeniesiono do _uszkodzone' });
    expect(report.action!.label).toBe('Pokaż');
    report.action!.run();
    expect(run.revealQuarantine).toHaveBeenCalledOnce();
  });

  it.each([
    [['a'], 'Nie udało się odczytać części folderu quovr (1): a'],
    [['a', 'b', 'c'], 'Nie udało się odczytać części folderu quovr (3): a; b; c'],
    [['a', 'b', 'c', 'd'], 'Nie udało się odczytać części folderu quovr (4): a; b; c…'],
  ])('shows at most three of the warnings %j', (warnings, text) => {
    expect(loadReports({ loaded: { broken: [], warnings }, missing: [] }, actions())).toEqual([{ kind: 'error', text }]);
  });

  it.each([
    ['/home/ola/Sprawy/Kradzież/', 'Nie znaleziono folderu quovr „Kradzież”: /home/ola/Sprawy/Kradzież/'],
    ['D:\\Sprawy/Napad', 'Nie znaleziono folderu quovr „Napad”: D:\\Sprawy\\Napad'],
  ])('reports the missing outside folder %j once per entry, with its relink', (path, text) => {
    const run = actions();
    const missing = [
      { caseId: 'c1', path },
      { caseId: 'c2', path },
    ];
    const reports = loadReports({ loaded: { broken: [], warnings: [] }, missing }, run);
    expect(reports.map((report) => report.text)).toEqual([text, text]);
    expect(reports[1].action!.label).toBe('Wskaż folder…');
    reports[1].action!.run();
    expect(run.relink).toHaveBeenCalledWith(missing[1]);
  });
});
