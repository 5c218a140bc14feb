import { useWorkspace, workspaceStore } from '../model/workspaceStore';
import { ToastView } from './ToastView';

const dismiss = (id: string) => workspaceStore.getState().dismissToast(id);

/** Every toast of the workspace store, oldest first, at the bottom right. */
export function Toasts() {
  const toasts = useWorkspace((s) => s.toasts);
  return (
    <div className="toasts">
      {toasts.map((toast) => (
        <ToastView key={toast.id} toast={toast} dismiss={dismiss} />
      ))}
    </div>
  );
}
