// A recording of a granted folder played by the web view's media player: it
// reads the file in ranges through the host and seeks, and the host sees a
// range that starts above byte 0.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, realpathSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { SCRIPT_DEADLINE_MS, buildDir, program, startDisplay, startHost } from './hostSession.mjs';
import { allowFolder, writeGrantedFolder } from '../support/grantedFolder.mjs';
import { outsideProgram } from '../support/programs.mjs';

let display;
let host;
let folder;

// A video-only WebM of the given length; 20 s is several range answers
// (1,024,000 bytes) long.
function makeRecording(path, seconds) {
  execFileSync(outsideProgram('gst-launch-1.0'), ['-q', 'videotestsrc', `num-buffers=${seconds * 30}`, 'pattern=snow', '!',
    'video/x-raw,width=320,height=240,framerate=30/1', '!', 'vp8enc', 'deadline=1', 'target-bitrate=2000000', '!',
    'webmmux', '!', 'filesink', `location=${path}`], { stdio: 'ignore' });
}

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  assert.ok(existsSync(join(buildDir, 'web-extensions')), 'the web-process extension is missing: build the host first');
  display = await startDisplay();
  host = await startHost(display.display, {
    env: { MORVENNA_DEBUG: 'asset' },
    prepareHome(home) {
      folder = join(home, 'sprawy');
      mkdirSync(folder);
      makeRecording(join(folder, 'nagranie.webm'), 20);
      makeRecording(join(folder, 'krotkie.webm'), 2);
      writeGrantedFolder(home, realpathSync(folder));
    },
  });
  assert.deepEqual(await allowFolder(host, realpathSync(folder)), { ok: realpathSync(folder) });
});

after(async () => {
  await host?.stop();
  display?.stop();
});

// The page gives up a little before the driver does, so a hang reads as the page's own answer.
const PAGE_DEADLINE_MS = SCRIPT_DEADLINE_MS - 10000;

const PLAY_AND_SEEK = `
  const [path, deadline, done] = arguments;
  const video = document.createElement('video');
  video.muted = true;
  video.addEventListener('error', () => done({ error: 'media error ' + (video.error && video.error.code) }));
  video.addEventListener('loadedmetadata', () => {
    const duration = video.duration;
    video.addEventListener('seeked', () => done({ duration, position: video.currentTime }), { once: true });
    video.currentTime = duration * 0.75;
  }, { once: true });
  setTimeout(() => done({ error: 'timed out' }), deadline);
  video.src = window.__MORVENNA_IPC__.convertFileSrc(path);
  document.body.appendChild(video);`;

// First, while no recording of the local-file protocol has played in this web
// process: the extension must leave the media player's own sources alone. A
// short recording does for that: on a loaded machine the web view's own blob
// source now and then hands its demuxer a long blob out of order ("Invalid
// header") though the bytes given to it are whole.
test('a recording held in memory still plays from a blob URL', async () => {
  const played = await host.runAsync(`
    const [path, deadline, done] = arguments;
    window.__MORVENNA_IPC__.invoke('plugin:fs|read_file', { path }).then((bytes) => {
      const video = document.createElement('video');
      video.muted = true;
      video.addEventListener('error', () => done({ error: 'media error ' + (video.error && video.error.code) }));
      video.addEventListener('loadedmetadata', () => done({ duration: video.duration }));
      video.src = URL.createObjectURL(new Blob([bytes], { type: 'video/webm' }));
      document.body.appendChild(video);
    }, (error) => done({ error: String(error) }));
    setTimeout(() => done({ error: 'timed out' }), deadline);`, join(realpathSync(folder), 'krotkie.webm'), PAGE_DEADLINE_MS);
  assert.equal(played.error, undefined, JSON.stringify(played));
  assert.ok(Math.abs(played.duration - 2) < 0.5, `duration ${played.duration}`);
});

test('a granted recording plays and seeks by ranges read through the host', async () => {
  const recording = join(realpathSync(folder), 'nagranie.webm');
  assert.ok(statSync(recording).size > 3 * 1024000, 'the recording must span several range answers');
  const played = await host.runAsync(PLAY_AND_SEEK, recording, PAGE_DEADLINE_MS);
  assert.equal(played.error, undefined, JSON.stringify(played));
  assert.ok(Math.abs(played.duration - 20) < 0.5, `duration ${played.duration}`);
  assert.ok(played.position > 14, `position after the seek ${played.position}`);
  const starts = [...host.stderr().matchAll(/media range request "bytes=(\d+)-\d+" answered 206/g)].map((m) => Number(m[1]));
  assert.ok(starts.some((start) => start > 0), `range starts seen by the host: ${starts.join(', ')}`);
});

test('a recording outside the granted folder does not play', async () => {
  const played = await host.runAsync(PLAY_AND_SEEK, '/etc/hostname', PAGE_DEADLINE_MS);
  assert.match(played.error ?? '', /media error/);
});
