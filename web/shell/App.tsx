import { useEffect, useRef } from 'react';
import { CardPicker } from '../board/picker/CardPicker';
import { RecordingInsertDialogHost } from '../board/RecordingInsertDialogHost';
import { InsertDocDialogHost } from '../board/InsertDocDialogHost';
import { RecordingPlayerHost } from '../board/player/RecordingPlayerHost';
import { ArchiveImporter } from '../exchange/ArchiveImporter';
import { useDatabaseBlocked } from '../model/localDatabase';
import { useWorkspace } from '../model/workspaceStore';
import { AppLayout } from './AppLayout';
import { startApp, type StartupHandle } from './appStartup';
import { ConfirmProvider } from '../ui/ConfirmProvider';
import { ContextMenuHost } from '../ui/contextMenu/ContextMenuHost';
import { DocumentView } from './DocumentView';
import { EventPlaceSwapPrompt } from '../threads/EventPlaceSwapPrompt';
import { EventDialog } from '../events/EventDialog';
import { PersonDialog } from '../registry/dialogs/PersonDialog';
import { PlaceDialog } from '../registry/dialogs/PlaceDialog';
import { NewCaseDialog } from './cases/NewCaseDialog';
import { PaletteHost } from './palette/PaletteHost';
import { syncTabs } from './tabs/syncTabs';
import { Toasts } from './Toasts';
import { useStoresReady } from './useStoresReady';

export const LOADING_TEXT = 'Wczytywanie…';
/** While an older page keeps the database from being upgraded. */
export const UPGRADE_BLOCKED_TEXT =
  'Morvenna jest otwarta w innym oknie lub innej karcie i blokuje aktualizację danych. Zamknij tamto okno lub tamtą kartę — wczytywanie wznowi się samo.';

/** The application root: starts the stores once and gates the interface behind the load. */
export function App() {
  const handle = useRef<StartupHandle>({ loadStarted: false });
  useEffect(() => startApp(handle.current), []);

  const loadError = useWorkspace((s) => s.loadError);
  const ready = useStoresReady();
  const blocked = useDatabaseBlocked();
  // The tabs decide what is open once every store is ready and no load error shows.
  useEffect(() => (ready && !loadError ? syncTabs() : undefined), [ready, loadError]);

  if (loadError) {
    return (
      <div className="loading load-error" role="alert">
        {loadError}
      </div>
    );
  }
  if (!ready && blocked) {
    return (
      <div className="loading load-blocked" role="alert">
        {UPGRADE_BLOCKED_TEXT}
      </div>
    );
  }
  if (!ready) return <div className="loading">{LOADING_TEXT}</div>;
  return (
    <ConfirmProvider>
      <AppLayout>
        <DocumentView />
      </AppLayout>
      <EventDialog />
      <EventPlaceSwapPrompt />
      <PersonDialog />
      <PlaceDialog />
      <CardPicker />
      <RecordingInsertDialogHost />
      <InsertDocDialogHost />
      <RecordingPlayerHost />
      <ArchiveImporter />
      <NewCaseDialog />
      <PaletteHost />
      <ContextMenuHost />
      <Toasts />
    </ConfirmProvider>
  );
}
