/**
 * How the desktop variant shows a failure: the message of an error object, a
 * text as it is (the host rejects with its plain text), anything else as
 * "nieznany błąd".
 */
export function errorText(failure: unknown): string {
  if (failure instanceof Error) return failure.message;
  if (typeof failure === 'string') return failure;
  return 'nieznany błąd';
}
