import { afterEach, describe, expect, it } from 'vitest';
import { exportDetailFor, exportDetailStore, resetExportDetail, setExportDetail } from './exportDetailStore';

describe('exportDetailFor', () => {
  afterEach(resetExportDetail);

  it('gives the factor only to the listed map windows, and 1 once reset', () => {
    setExportDetail(3, ['a']);
    expect(exportDetailFor(exportDetailStore.getState(), 'a')).toBe(3);
    expect(exportDetailFor(exportDetailStore.getState(), 'b')).toBe(1);
    resetExportDetail();
    expect(exportDetailFor(exportDetailStore.getState(), 'a')).toBe(1);
  });

  it('never refines below 1', () => {
    setExportDetail(0.5, ['a']);
    expect(exportDetailFor(exportDetailStore.getState(), 'a')).toBe(1);
  });
});
