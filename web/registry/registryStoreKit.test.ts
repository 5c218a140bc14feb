import { afterEach, beforeEach, describe, expect, it, vi } from 'vitest';
import { createRecordSaveQueue } from './registryStoreKit';

interface Row {
  id: string;
  text: string;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe('createRecordSaveQueue', () => {
  it('writes the record as it is when the save runs, and skips one removed meanwhile', async () => {
    let records: Record<string, Row> = { a: { id: 'a', text: 'first' }, b: { id: 'b', text: 'x' } };
    const written: Row[] = [];
    const queue = createRecordSaveQueue('row', () => records, { put: async (r: Row) => void written.push(r) }, () => {});
    queue.schedule('a');
    queue.schedule('b');
    records = { a: { id: 'a', text: 'second' } };
    await queue.flush();
    expect(written).toEqual([{ id: 'a', text: 'second' }]);
  });

  it('hands a failed write to the error report and keeps saving other records', async () => {
    const records: Record<string, Row> = { bad: { id: 'bad', text: '' }, good: { id: 'good', text: '' } };
    const failure = new Error('zapis nieudany');
    const written: string[] = [];
    const reported: unknown[] = [];
    const put = async (r: Row) => {
      if (r.id === 'bad') throw failure;
      written.push(r.id);
    };
    const queue = createRecordSaveQueue('row', () => records, { put }, (e) => reported.push(e));
    queue.schedule('bad');
    queue.schedule('good');
    await vi.advanceTimersByTimeAsync(500);
    await queue.flush();
    expect(reported).toEqual([failure]);
    expect(written).toEqual(['good']);
  });
});
