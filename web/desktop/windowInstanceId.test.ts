// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';
import { INSTANCE_KEY, windowInstanceId } from './windowInstanceId';

afterEach(() => {
  vi.restoreAllMocks();
  sessionStorage.clear();
});

describe('windowInstanceId', () => {
  it('keeps one id per window in session storage', () => {
    const id = windowInstanceId();
    expect(id).toMatch(/^[0-9a-f-]{36}$/);
    expect(windowInstanceId()).toBe(id);
    expect(sessionStorage.getItem(INSTANCE_KEY)).toBe(id);
    sessionStorage.setItem(INSTANCE_KEY, 'okno-po-przeladowaniu');
    expect(windowInstanceId()).toBe('okno-po-przeladowaniu');
  });

  it('makes a fresh id on every call when session storage cannot be used', () => {
    vi.spyOn(window, 'sessionStorage', 'get').mockImplementation(() => {
      throw new DOMException('zablokowane', 'SecurityError');
    });
    const first = windowInstanceId();
    expect(windowInstanceId()).not.toBe(first);
  });
});
