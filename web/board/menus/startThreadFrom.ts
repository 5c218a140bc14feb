// "Nitka z tego elementu": the connection tool with this element as the
// thread's first end; the next click on another element makes the thread.
import { workspaceStore } from '../../model/workspaceStore';
import { setThreadStart } from '../../threads/threadStartStore';

export function startThreadFrom(id: string): void {
  workspaceStore.getState().setTool('connection');
  setThreadStart(id);
}
