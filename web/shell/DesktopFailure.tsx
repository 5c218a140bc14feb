export const DESKTOP_FAILURE_PREFIX = 'Nie udało się otworzyć folderu quovr: ';

/** Shown alone when the desktop start-up cannot be loaded or fails; the user restarts. */
export function DesktopFailure({ message }: { message: string }) {
  return (
    <div className="loading load-error" role="alert">
      {DESKTOP_FAILURE_PREFIX}
      {message}
    </div>
  );
}
