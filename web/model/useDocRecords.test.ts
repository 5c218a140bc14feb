import { describe, expect, it } from 'vitest';
import { docsOfCaseByName } from './useDocRecords';

describe('docsOfCaseByName', () => {
  it("lists only the case's documents, in Polish alphabetical order", () => {
    const docs = {
      a: { id: 'a', caseId: 'c1', name: 'Żuraw' },
      b: { id: 'b', caseId: 'c1', name: 'Łąka' },
      c: { id: 'c', caseId: 'c2', name: 'Aleja' },
      d: { id: 'd', caseId: 'c1', name: 'Lublin' },
      e: { id: 'e', caseId: 'c1', name: 'Mapa' },
    };
    expect(docsOfCaseByName(docs, 'c1').map((doc) => doc.name)).toEqual(['Lublin', 'Łąka', 'Mapa', 'Żuraw']);
    expect(docsOfCaseByName(docs, 'c3')).toEqual([]);
  });
});
