// @vitest-environment jsdom
import { afterEach, describe, expect, it, vi } from 'vitest';

afterEach(() => {
  vi.doUnmock('./help/installHelpDialog');
  vi.doUnmock('./registry/personsStore');
  vi.doUnmock('./shell/tabs/navigation');
  vi.resetModules();
});

describe('composePage', () => {
  it('fills every slot of the page, and taking it apart empties them again', async () => {
    const { composePage } = await import('./compose');
    const { allSlots, emptySlotNames } = await import('./model/slot');
    const { getDocStore } = await import('./model/docStores');
    const { getDocumentRoute } = await import('./model/documentRoutes');
    const { findCommand } = await import('./ui/contextMenu/commandLookup');
    const { helpDialogView } = await import('./shell/helpDialogView');
    const dispose = composePage();
    expect(emptySlotNames()).toEqual([]);
    expect(getDocStore('maps')).toBeDefined();
    expect(getDocStore('pngExport')).toBeDefined();
    expect(getDocumentRoute('timeline')).toBeDefined();
    expect(findCommand('help')?.icon).toBe('help');
    expect(helpDialogView()).not.toBeNull();
    dispose();
    const pageSlots = allSlots().filter((slot) => !slot.desktopOnly);
    expect(pageSlots.length).toBeGreaterThan(0);
    expect(emptySlotNames()).toEqual(pageSlots.map((slot) => slot.name));
  });

  it('throws with the name of a registration given twice, and leaves the first composition whole', async () => {
    const { composePage } = await import('./compose');
    const { emptySlotNames } = await import('./model/slot');
    const { registerStartupLoad } = await import('./model/startup');
    const { personsStore } = await import('./registry/personsStore');
    const dispose = composePage();
    expect(() => composePage()).toThrow('Rejestracja „installActivityLog” podana dwa razy');
    expect(() => registerStartupLoad('persons', personsStore)).toThrow(
      "Rejestracja „registerStartupLoad('persons')” podana dwa razy",
    );
    expect(emptySlotNames()).toEqual([]);
    dispose();
  });

  it.each([
    ['./help/installHelpDialog', 'installHelpDialog', /„setHelpDialogView”/u],
    ['./registry/personsStore', 'installPersonsStore', /„register(StartupLoad|DataStore)\('persons'\)”/u],
    ['./shell/tabs/navigation', 'installDocumentOpener', /„setDocumentOpener”/u],
  ])('throws naming what is missing when %s hands in nothing, and leaves nothing installed', async (path, install, slot) => {
    vi.doMock(path, async (importOriginal) => ({ ...(await importOriginal<object>()), [install]: () => () => {} }));
    const { composePage } = await import('./compose');
    const { emptySlotNames } = await import('./model/slot');
    expect(() => composePage()).toThrow(/^Brak rejestracji/u);
    expect(() => composePage()).toThrow(slot);
    expect(emptySlotNames()).toContain('setCommandLookup');
  });
});
