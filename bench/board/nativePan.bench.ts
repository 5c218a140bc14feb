// Panning and zooming a large board in the program's native window under
// Xvfb, beside an earlier build of the program in the same run: the gesture
// of panZoom.mjs (a middle-button pan round and round for 300 frames, then a
// wheel zoom sweep out to 0.2 and back, one input step per frame) over the
// grid of notes and photos, measured inside the page (frame intervals from
// requestAnimationFrame, the canvas's work per frame) and from the kernel
// (CPU seconds of the web process and of the host during the pan). Builds
// take turns, ROUNDS times each; the table gives each build's medians and
// 95th percentiles over its rounds and the ratio to the first build.
//   OLD_BUILD=<folder with an earlier morvenna> CARDS=2000 ROUNDS=3 \
//     npx vitest run --config bench/board/vitest.config.mjs
import { mkdirSync, readdirSync, readFileSync, realpathSync } from 'node:fs';
import { loadavg } from 'node:os';
import { join, resolve } from 'node:path';
import { setTimeout as sleep } from 'node:timers/promises';
import { expect, it } from 'vitest';
// @ts-expect-error: a plain module of the end-to-end tests
import { program, startDisplay, startHost, waitFor } from '../../e2e/channel/hostSession.mjs';
// @ts-expect-error: a plain module of the end-to-end tests
import { writeGrantedFolder } from '../../e2e/support/grantedFolder.mjs';
// @ts-expect-error: a plain module of the benches
import { installLayerMeter, quantile } from '../layerMeter.mjs';
// @ts-expect-error: a plain module of the benches
import { drive } from './boardGesture.mjs';
import { BOARD_NAME, writeBoardFolder } from './nativePanFolder';

const CARDS = Number(process.env.CARDS ?? 2000);
const ROUNDS = Number(process.env.ROUNDS ?? 3);
const THEME = 'pd';

interface Gesture {
  intervals: number[];
  work: number[];
  settleWall: number;
}
interface Measure {
  pan: Gesture;
  zoom: Gesture;
  /** CPU seconds during the pan: the web process, the host. */
  webCpu: number;
  hostCpu: number;
  firstDraw: number;
  load: number;
}

/** CPU seconds so far of a process. */
function cpuSeconds(pid: number): number {
  const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
  const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
  return (Number(fields[11]) + Number(fields[12])) / 100;
}

function webProcessOf(program: number): number {
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      if (stat.includes('(WebKitWebProces)') && Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]) === program) return Number(name);
    } catch {
      // Gone while the list was read.
    }
  }
  throw new Error('no web process');
}

/** A measurement cut short because the page's web process died (the host says so on its error output). */
class WebProcessDied extends Error {}

async function measure(display: string, binary: string): Promise<Measure> {
  let root = '';
  const host = await startHost(display, {
    binary,
    prepareHome(home: string) {
      root = join(realpathSync(home), 'Morvenna');
      mkdirSync(root);
      writeBoardFolder(root, CARDS, THEME);
      writeGrantedFolder(home, root, { root });
    },
  });
  try {
    await waitFor(() => host.run('return !!document.querySelector(".app-shell .icon-rail");'), 'the application');
    await host.run(`(${installLayerMeter})({ layer: 'elements-layer', holds: '.board-element' });`);
    await host.runAsync('document.fonts.ready.then(() => arguments[arguments.length - 1]());');
    // The board from the case drawer, as the user opens it; timed from the click to the first draw of its cards.
    if (!(await host.run('return !!document.querySelector(".cases-drawer .board-row");'))) {
      await host.run('document.querySelector(\'.icon-rail [data-drawer="cases"]\').click();');
    }
    await waitFor(() => host.run('return !!document.querySelector(".board-row .name");'), 'the board in the case drawer');
    const opened = await host.run(
      `const row = [...document.querySelectorAll('.board-row .name')].find((n) => n.textContent === arguments[0]);
       window.__meter.firstDraw = null;
       const start = performance.now();
       row.click();
       return start;`,
      BOARD_NAME,
    );
    await waitFor(() => host.run('return window.__meter.firstDraw !== null;'), 'the first draw of the cards');
    const firstDraw = (await host.run('return window.__meter.firstDraw;')) - opened;
    // The drawer closed, so that the canvas has the window's width.
    await host.run('document.querySelector(\'.icon-rail [data-drawer="cases"]\').click();');
    await sleep(1500);

    const run = (args: object): Promise<Gesture> =>
      host.runAsync(
        `const done = arguments[arguments.length - 1];
         (${drive})(arguments[0]).then(done, (failure) => done({ error: String(failure) }));`,
        args,
      );
    const web = webProcessOf(host.programPid());
    const startCpu = [cpuSeconds(web), cpuSeconds(host.programPid())];
    const pan = await run({ kind: 'pan', frames: 300 });
    const endCpu = [cpuSeconds(web), cpuSeconds(host.programPid())];
    await sleep(1000);
    const zoom = await run({ kind: 'wheel', frames: 34 });
    for (const gesture of [pan, zoom]) expect((gesture as { error?: string }).error).toBeUndefined();
    return { pan, zoom, webCpu: endCpu[0] - startCpu[0], hostCpu: endCpu[1] - startCpu[1], firstDraw, load: loadavg()[0] };
  } catch (error) {
    await sleep(1000);
    if (/web process ended/.test(host.stderr())) throw new WebProcessDied(host.stderr());
    throw error;
  } finally {
    await host.stop();
  }
}

const ms = (value: number) => `${value.toFixed(1)} ms`;
const medianP95 = (values: number[]) => `${ms(quantile(values, 0.5))} / ${ms(quantile(values, 0.95))}`;
const median = (values: number[]) => quantile(values, 0.5) as number;

it(`pans and zooms a board of ${CARDS} cards in the native window`, async () => {
  const builds = [{ label: 'this build', binary: program as string }];
  if (process.env.OLD_BUILD) builds.unshift({ label: `earlier build (${process.env.OLD_BUILD})`, binary: join(resolve(process.env.OLD_BUILD), 'morvenna') });
  const results = new Map<string, Measure[]>(builds.map((build) => [build.label, []]));
  const deaths = new Map<string, number>(builds.map((build) => [build.label, 0]));
  const display = await startDisplay();
  try {
    for (let round = 0; round < ROUNDS; round += 1) {
      for (const build of builds) {
        // A measurement whose web process died is counted and made again, three times at most.
        let result: Measure | null = null;
        for (let attempt = 0; result === null; attempt += 1) {
          try {
            result = await measure(display.display, build.binary);
          } catch (error) {
            if (!(error instanceof WebProcessDied) || attempt === 2) throw error;
            deaths.set(build.label, deaths.get(build.label)! + 1);
            console.log(`round ${round + 1}, ${build.label}: the web process died; measuring again`);
          }
        }
        results.get(build.label)!.push(result);
        console.log(`round ${round + 1}, ${build.label}: pan ${medianP95(result.pan.intervals)}, web ${result.webCpu.toFixed(1)} s CPU, load ${result.load.toFixed(1)}`);
      }
    }
  } finally {
    await display.stop();
  }

  const rows = builds.map((build) => {
    const measures = results.get(build.label)!;
    const all = (pick: (m: Measure) => number[]) => measures.flatMap(pick);
    return {
      label: build.label,
      panIntervals: all((m) => m.pan.intervals),
      panWork: all((m) => m.pan.work),
      zoomIntervals: all((m) => m.zoom.intervals),
      webCpu: median(measures.map((m) => m.webCpu)),
      hostCpu: median(measures.map((m) => m.hostCpu)),
      firstDraw: median(measures.map((m) => m.firstDraw)),
      loads: measures.map((m) => m.load.toFixed(1)).join(', '),
      deaths: deaths.get(build.label)!,
    };
  });
  const base = rows[0];
  const ratio = (value: number, reference: number) => (value / reference).toFixed(2);
  console.log(`Board of ${CARDS} cards, 1280 × 800, ${ROUNDS} rounds, builds in turn; ratios to "${base.label}".`);
  console.log('| build | pan: frame interval (median / p95) | p95 ratio | pan: canvas work per frame (median / p95) | zoom: frame interval (median / p95) | p95 ratio | CPU during the pan: web process / host | web CPU ratio | opening to first draw | web-process deaths | load |');
  console.log('|---|---|---|---|---|---|---|---|---|---|---|');
  for (const row of rows) {
    console.log(
      `| ${row.label} | ${medianP95(row.panIntervals)} | ${ratio(quantile(row.panIntervals, 0.95), quantile(base.panIntervals, 0.95))} | ${medianP95(row.panWork)} | ${medianP95(row.zoomIntervals)} | ${ratio(quantile(row.zoomIntervals, 0.95), quantile(base.zoomIntervals, 0.95))} | ${row.webCpu.toFixed(1)} s / ${row.hostCpu.toFixed(1)} s | ${ratio(row.webCpu, base.webCpu)} | ${row.firstDraw.toFixed(0)} ms | ${row.deaths} | ${row.loads} |`,
    );
  }
});
