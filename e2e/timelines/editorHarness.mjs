// The timeline editor's harness page (editorHarness/harness.tsx) in one
// Chromium, as the files on the timeline editor and on timeline windows start
// it: usable once its workspace, timelines and case events are loaded; each
// case gets a page brought back to a fresh one's state.
import { join } from 'node:path';
import { startHarnessBrowser } from '../support/harness.mjs';

/** The harness served and its Chromium: see startHarnessBrowser. */
export function startEditorHarness(prefix) {
  return startHarnessBrowser(join(import.meta.dirname, 'editorHarness/harness.tsx'), {
    prefix,
    reuse: true,
    ready: (page) =>
      page.waitForFunction(() => {
        const h = window.__editorHarness;
        return h?.workspaceStore.getState().ready && h.timelinesStore.getState().ready && h.caseEventsStore.getState().ready;
      }),
  });
}
