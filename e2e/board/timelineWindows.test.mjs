// Timeline windows on a board in Chromium on the application root, in a fixed
// time zone: the window drawn in both themes beside a window of another
// case's timeline; where threads meet a point and a cut bar; the insert
// dialog from the key O, the toolbox, the quick start and the canvas menu;
// the whole timeline put at the visible centre or the menu's point as one
// undo step; a timeline dragged from the case drawer; the range fields of
// the properties panel.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { until } from '../support/harness.mjs';
import { startEditorHarness } from '../timelines/editorHarness.mjs';
import { screenshotDir } from '../support/screenshots.mjs';

const shots = screenshotDir('timelineWindows');
const ZONE = 'Europe/Warsaw';

let app;

before(async () => {
  app = await startEditorHarness('morvenna-timeline-windows-');
});

after(async () => {
  await app?.close();
});

const withPage = (options, run) => app.withPage({ timezoneId: ZONE, viewport: { width: 1400, height: 900 }, ...options }, run);

/**
 * A case with the timeline "Noc napadu" (three points and a bar from
 * 06.05.2024 10:00 local on) and the empty "Pusta", another case with the
 * timeline "Obca", and an opened board of the first case at scale 1 holding
 * `windows` ({key, x, y}, 560 × 220, showing 09:30–12:30).
 */
async function seedBoard(page, windows = []) {
  return page.evaluate((windows) => {
    const h = window.__editorHarness;
    const ws = h.workspaceStore.getState();
    const caseId = ws.createCase('Sprawa Nowaka');
    const otherCase = ws.createCase('Inna sprawa');
    const timelines = h.timelinesStore.getState();
    const ids = {
      main: timelines.createTimeline(caseId, 'Noc napadu'),
      empty: timelines.createTimeline(caseId, 'Pusta'),
      foreign: timelines.createTimeline(otherCase, 'Obca'),
    };
    const base = new Date(2024, 4, 6, 10, 0).getTime();
    const item = (id, title, start, end, color) => ({
      id,
      start: base + start * 60000,
      end: end === null ? null : base + end * 60000,
      title,
      description: '',
      category: 'Trop',
      color,
      imageId: null,
    });
    const events = [
      item('i1', 'Telefon do Beni', 0, null, '#e74c3c'),
      item('i2', 'Wyjazd z warsztatu', 25, null, '#3498db'),
      item('i3', 'Napad na kantor', 40, 95, '#2ecc71'),
      item('i4', 'Ucieczka', 120, null, '#9b59b6'),
    ];
    for (const id of [ids.main, ids.foreign]) timelines.changeTimeline(id, (t) => ({ ...t, events }), { record: false });
    const boardId = h.workspaceStore.getState().createBoard(caseId, 'Tablica');
    h.workspaceStore.getState().openBoard(boardId);
    const range = { start: base - 1800000, end: base + 150 * 60000 };
    const elements = windows.map((w, z) => ({
      id: `w-${w.key}`,
      kind: 'timelineWindow',
      timelineId: ids[w.key],
      range,
      x: w.x,
      y: w.y,
      width: 560,
      height: 220,
      rotation: 0,
      z,
      createdAt: 1,
      updatedAt: 1,
    }));
    h.workspaceStore.getState().changeBoard((board) => ({ ...board, elements, viewport: { x: 0, y: 0, scale: 1 } }), { record: false });
    return { caseId, boardId, ids, base, range };
  }, windows);
}

const boardState = (page) =>
  page.evaluate(() => {
    const ws = window.__editorHarness.workspaceStore.getState();
    const board = ws.boards[ws.activeBoardId];
    return { elements: board.elements, viewport: board.viewport, selection: ws.selection };
  });

/** The texts of the named nodes inside the window's group on the board. */
const textsIn = (page, windowId, name) =>
  page.evaluate(
    ({ windowId, name }) => {
      const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="board-canvas"]'));
      const group = stage?.find((node) => node.id() === windowId)[0];
      return group ? group.find(`.${name}`).map((node) => node.text?.() ?? '') : null;
    },
    { windowId, name },
  );

/** Whether the range shows every item of the timeline with room to spare. */
function covers(range, timeline) {
  const times = timeline.events.flatMap((e) => [e.start, e.end ?? e.start]);
  return range.start < Math.min(...times) && range.end > Math.max(...times);
}

describe('timeline windows on a board', () => {
  for (const theme of ['pd', 'crime']) {
    it(`draw the timeline's items; "Brak osi czasu" for another case's timeline (${theme})`, async () => {
      await withPage({ theme }, async (page) => {
        await seedBoard(page, [
          { key: 'main', x: 140, y: 60 },
          { key: 'foreign', x: 140, y: 360 },
        ]);
        await page.locator('[data-testid="board-canvas"]').waitFor();
        await until(async () => (await textsIn(page, 'w-foreign', 'window-missing'))?.length === 1, 'both windows');
        assert.deepEqual(
          [await textsIn(page, 'w-main', 'window-caption'), await textsIn(page, 'w-foreign', 'window-caption')],
          [['Noc napadu'], ['Brak osi czasu']],
        );
        assert.deepEqual(await textsIn(page, 'w-foreign', 'window-missing'), ['Brak osi czasu']);
        assert.equal((await textsIn(page, 'w-main', 'window-tag')).length, theme === 'pd' ? 1 : 0);
        // The other case's timeline has the same items, none of which shows in its window.
        const itemsDrawn = await page.evaluate(() => {
          const stage = window.Konva.stages.find((s) => s.container().closest('[data-testid="board-canvas"]'));
          const group = (id) => stage.find((node) => node.id() === id)[0];
          const area = (id) => group(id).findOne('.timeline-window-area');
          return ['w-main', 'w-foreign'].map((id) => (area(id) ? area(id).find((n) => ['i1', 'i2', 'i3', 'i4'].includes(n.id())).length : -1));
        });
        assert.ok(itemsDrawn[0] >= 4, JSON.stringify(itemsDrawn));
        assert.ok(itemsDrawn[1] <= 0, JSON.stringify(itemsDrawn));
        await page.evaluate(() => document.fonts.ready);
        await page.screenshot({ path: join(shots, `windows-${theme}.png`) });
      });
    });
  }

  it('a thread to a point item ends at its x on the axis line, to a bar at its top + 8 and the middle of its visible part', async () => {
    await withPage({}, async (page) => {
      const { base } = await seedBoard(page, [{ key: 'main', x: 140, y: 60 }]);
      await page.evaluate((base) => {
        const ws = window.__editorHarness.workspaceStore.getState();
        // 09:50 to 11:10: the bar from 10:40 to 11:35 is cut at the window's right edge.
        const range = { start: base - 10 * 60000, end: base + 70 * 60000 };
        const note = (id, x) => ({ id, kind: 'note', text: 'Świadek', font: 'caveat', color: '#fff9c4', x, y: 520, width: 220, height: 160, rotation: 0, z: 5, createdAt: 1, updatedAt: 1 });
        const thread = (id, fromId, toItem) => ({ id, kind: 'connection', fromId, toId: 'w-main', toItem, color: '#00aa00', width: 3, label: '', z: 6 });
        ws.changeBoard(
          (board) => ({
            ...board,
            elements: [
              { ...board.elements[0], range },
              note('n1', 60),
              note('n2', 700),
              thread('t1', 'n1', 'i1'),
              thread('t2', 'n2', 'i3'),
            ],
          }),
          { record: false },
        );
      }, base);
      await page.locator('[data-testid="board-canvas"]').waitFor();
      await until(
        () => page.evaluate(() => window.Konva.stages.some((s) => s.find('.board-connection').length >= 2 && s.findOne('#i3'))),
        'the threads and the items',
      );
      const drawn = await page.evaluate(() => {
        const stage = window.Konva.stages.find((s) => s.findOne('.board-connection') && s.findOne('#i3'));
        const ownerOf = (node) => {
          let current = node;
          while (current && !['t1', 't2'].includes(current.id())) current = current.getParent();
          return current?.id();
        };
        // Each thread's line as its drawing traces it (the part outside the window).
        const lines = { t1: [], t2: [] };
        for (const shape of stage.find('.board-connection')) {
          const owner = ownerOf(shape);
          if (!owner) continue;
          const traced = [];
          const record = (...args) => {
            for (let i = 0; i + 1 < args.length; i += 2) traced.push({ x: args[i], y: args[i + 1] });
          };
          const context = new Proxy(
            { moveTo: record, lineTo: record, quadraticCurveTo: record, bezierCurveTo: record },
            { get: (target, key) => target[key] ?? (() => undefined) },
          );
          shape.sceneFunc()(context, shape);
          const transform = shape.getAbsoluteTransform();
          lines[owner].push(...traced.map((point) => transform.point(point)));
        }
        const area = stage.findOne('.timeline-window-area').getClientRect();
        const dot = stage.findOne('#i1').findOne('Circle').getAbsolutePosition();
        const bar = stage
          .findOne('#i3')
          .find('Rect')
          .map((rect) => rect.getClientRect({ skipStroke: true, skipShadow: true }))
          .sort((a, b) => b.width - a.width)[0];
        return { lines, area, dot, bar };
      });
      const { lines, area, dot, bar } = drawn;
      const off = (line, p) => {
        const [start, last] = [line[0], line[line.length - 1]];
        const dx = last.x - start.x;
        const dy = last.y - start.y;
        return Math.abs(dx * (p.y - start.y) - dy * (p.x - start.x)) / Math.hypot(dx, dy);
      };
      assert.ok(lines.t1.length >= 2 && lines.t2.length >= 2, JSON.stringify(lines));
      assert.ok(off(lines.t1, dot) < 2, JSON.stringify({ line: lines.t1, dot }));
      const visibleRight = Math.min(bar.x + bar.width, area.x + area.width);
      assert.ok(visibleRight < bar.x + bar.width - 10, JSON.stringify({ bar, area }));
      const barAnchor = { x: (Math.max(bar.x, area.x) + visibleRight) / 2, y: bar.y + 8 };
      assert.ok(off(lines.t2, barAnchor) < 2, JSON.stringify({ line: lines.t2, barAnchor, bar, area }));
      // Not the whole bar's middle.
      assert.ok(off(lines.t2, { x: bar.x + bar.width / 2, y: bar.y + 8 }) > 5, JSON.stringify({ line: lines.t2, bar }));
    });
  });

  it('O opens "Wstaw oś czasu"; "Wstaw całą oś" puts a fitted 560 × 220 window at the visible centre, and one "Cofnij" removes it', async () => {
    await withPage({}, async (page) => {
      const { ids } = await seedBoard(page);
      const canvas = page.locator('[data-testid="board-canvas"]');
      await canvas.waitFor();
      await canvas.click({ position: { x: 600, y: 400 } });
      await page.keyboard.press('o');
      const dialog = page.getByRole('dialog', { name: 'Wstaw oś czasu' });
      await dialog.waitFor();
      const list = dialog.getByRole('group', { name: 'Osie czasu quovr' });
      assert.deepEqual(await list.getByRole('button').allInnerTexts(), ['Noc napadu\n4 wydarzenia', 'Pusta\n0 wydarzeń']);
      const insert = dialog.getByRole('button', { name: 'Wstaw całą oś' });
      assert.equal(await insert.isEnabled(), false);
      await list.getByRole('button', { name: /Noc napadu/ }).click();
      await page.screenshot({ path: join(shots, 'insert-dialog.png') });
      await insert.click();
      await dialog.waitFor({ state: 'detached' });
      const { elements, viewport, selection } = await boardState(page);
      assert.equal(elements.length, 1);
      const [el] = elements;
      assert.deepEqual([el.kind, el.timelineId, el.width, el.height], ['timelineWindow', ids.main, 560, 220]);
      assert.deepEqual(selection, [el.id]);
      const timeline = await page.evaluate((id) => window.__editorHarness.timelinesStore.getState().timelines[id], ids.main);
      assert.ok(covers(el.range, timeline), JSON.stringify(el.range));
      // The centre of the canvas between the toolbox and the free right edge.
      const free = await page.evaluate(() => {
        const box = document.querySelector('[data-testid="board-canvas"]').getBoundingClientRect();
        const left = document.querySelector('.toolbox').getBoundingClientRect().right + 8 - box.left;
        const workspace = document.querySelector('[data-testid="workspace"]');
        const panel = Number.parseFloat(workspace.style.getPropertyValue('--panel-w')) || 0;
        const right = workspace.getBoundingClientRect().right - panel - box.left;
        return { x: (left + right) / 2, y: box.height / 2 };
      });
      const centre = { x: (free.x - viewport.x) / viewport.scale, y: (free.y - viewport.y) / viewport.scale };
      assert.ok(Math.abs(el.x + 280 - centre.x) < 1 && Math.abs(el.y + 110 - centre.y) < 1, JSON.stringify({ el, centre }));
      await page.getByRole('button', { name: 'Cofnij' }).click();
      await until(async () => (await boardState(page)).elements.length === 0, 'the window undone');
    });
  });

  it('the toolbox and the quick start open the dialog; the canvas menu puts the window at its point; a new timeline is chosen', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page);
      const canvas = page.locator('[data-testid="board-canvas"]');
      await canvas.waitFor();
      const dialog = page.getByRole('dialog', { name: 'Wstaw oś czasu' });
      const closeWith = async (button) => {
        await dialog.getByRole('button', { name: button }).click();
        await dialog.waitFor({ state: 'detached' });
      };
      await page.getByRole('toolbar', { name: 'Przybornik' }).getByRole('button', { name: 'Oś czasu' }).click();
      await dialog.waitFor();
      await closeWith('Anuluj');
      await page.getByTestId('quick-start').getByRole('button', { name: 'Oś czasu' }).click();
      await dialog.waitFor();
      await page.keyboard.press('Escape');
      await dialog.waitFor({ state: 'detached' });
      await canvas.click({ button: 'right', position: { x: 400, y: 700 } });
      await page.getByRole('menuitem', { name: /Dodaj tutaj/ }).click();
      await page.getByRole('menuitem', { name: /Oś czasu…/ }).click();
      await dialog.waitFor();
      await dialog.getByRole('button', { name: '+ Nowa oś czasu' }).click();
      const chosen = dialog.getByRole('button', { name: /Oś czasu/, pressed: true });
      await chosen.waitFor();
      assert.equal(await chosen.innerText(), 'Oś czasu\n0 wydarzeń');
      await closeWith('Wstaw całą oś');
      const { elements, viewport } = await boardState(page);
      const [el] = elements;
      const timeline = await page.evaluate((id) => window.__editorHarness.timelinesStore.getState().timelines[id], el.timelineId);
      // Without items the window shows the timeline's own view.
      assert.deepEqual(el.range, timeline.view);
      const centre = { x: (400 - viewport.x) / viewport.scale, y: (700 - viewport.y) / viewport.scale };
      assert.ok(Math.abs(el.x + el.width / 2 - centre.x) < 1 && Math.abs(el.y + el.height / 2 - centre.y) < 1, JSON.stringify({ el, centre }));
    });
  });

  it('a timeline dragged from the case drawer lands centred on the drop, fitted to its items', async () => {
    await withPage({}, async (page) => {
      const { ids } = await seedBoard(page);
      const canvas = page.locator('[data-testid="board-canvas"]');
      await canvas.waitFor();
      await canvas.evaluate(
        (node, timelineId) => {
          const data = new DataTransfer();
          data.setData('application/x-quovra-timeline', timelineId);
          const box = node.getBoundingClientRect();
          const at = { clientX: box.left + 500, clientY: box.top + 300, dataTransfer: data, bubbles: true, cancelable: true };
          node.dispatchEvent(new DragEvent('dragover', at));
          node.dispatchEvent(new DragEvent('drop', at));
        },
        ids.main,
      );
      await until(async () => (await boardState(page)).elements.length === 1, 'the dropped window');
      const { elements, viewport } = await boardState(page);
      const [el] = elements;
      const centre = { x: (500 - viewport.x) / viewport.scale, y: (300 - viewport.y) / viewport.scale };
      assert.deepEqual([el.kind, el.width, el.height], ['timelineWindow', 560, 220]);
      assert.ok(Math.abs(el.x + 280 - centre.x) < 1 && Math.abs(el.y + 110 - centre.y) < 1, JSON.stringify({ el, centre }));
      const timeline = await page.evaluate((id) => window.__editorHarness.timelinesStore.getState().timelines[id], ids.main);
      assert.ok(covers(el.range, timeline), JSON.stringify(el.range));
    });
  });

  for (const theme of ['pd', 'crime']) {
    it(`the panel sets the range: "Do" before "Od" and 731 days refused, a valid end and "Dopasuj do wydarzeń" each one step (${theme})`, async () => {
      await withPage({ theme }, async (page) => {
        const { base, range } = await seedBoard(page, [{ key: 'main', x: 140, y: 60 }]);
        await page.locator('[data-testid="board-canvas"]').waitFor();
        await page.evaluate(() => window.__editorHarness.workspaceStore.getState().setSelection(['w-main']));
        const panel = page.locator('.props-panel');
        const buttons = panel.getByRole('group', { name: 'Zakres okna' });
        await buttons.waitFor();
        assert.deepEqual(await buttons.getByRole('button').allInnerTexts(), ['Dopasuj do wydarzeń', 'Przybliż', 'Oddal', 'Ustaw zakres z edytora']);
        const rangeNow = async () => (await boardState(page)).elements[0].range;
        const end = panel.getByLabel('Do', { exact: true });
        const type = async (field, text) => {
          await field.fill(text);
          await field.press('Enter');
        };
        // Od is 06.05.2024 09:30.
        await type(end, '06.05.2024 09:00');
        await panel.getByText('Koniec musi być po początku.').waitFor();
        await type(end, '07.05.2026 09:30');
        await panel.getByText('Zakres może mieć najwyżej 2 lata.').waitFor();
        assert.deepEqual(await rangeNow(), range);
        await page.screenshot({ path: join(shots, `props-${theme}.png`) });
        await type(end, '06.05.2024 14:00');
        await until(async () => (await rangeNow()).end === base + 4 * 3600000, 'the typed end');
        assert.equal((await rangeNow()).start, range.start);
        await buttons.getByRole('button', { name: 'Dopasuj do wydarzeń' }).click();
        await until(async () => (await rangeNow()).end !== base + 4 * 3600000, 'the fitted range');
        await page.getByRole('button', { name: 'Cofnij' }).click();
        await until(async () => (await rangeNow()).end === base + 4 * 3600000, 'the fit undone');
        await page.getByRole('button', { name: 'Cofnij' }).click();
        await until(async () => (await rangeNow()).end === range.end, 'the typed end undone');
      });
    });
  }

  it('the panel of another case\'s timeline shows only "Brak osi czasu"', async () => {
    await withPage({}, async (page) => {
      await seedBoard(page, [{ key: 'foreign', x: 140, y: 60 }]);
      await page.locator('[data-testid="board-canvas"]').waitFor();
      await page.evaluate(() => window.__editorHarness.workspaceStore.getState().setSelection(['w-foreign']));
      const panel = page.locator('.props-panel');
      await panel.getByText('Brak osi czasu').waitFor();
      assert.equal(await panel.getByRole('group', { name: 'Zakres okna' }).count(), 0);
      assert.equal(await panel.getByLabel('Od', { exact: true }).count(), 0);
    });
  });
});
