// Recordings imported in the native program under Xvfb, on a real storage
// folder: files made here by GStreamer are chosen in the recording dialog's
// file input (WebDriver answers the chooser with the file, as the user would
// pick it). A 60 MiB VP8 WebM asks first and is stored with a progress toast;
// a small H.264 MP4 is stored at once. Each lies in the case folder's
// "nagrania" with a poster frame that shows a picture, and plays and seeks
// from the address the page gives the player. A 20 s constant-bitrate MP3
// without a Xing header (as many recorders write it), whose length WebKitGTK
// learns only after its metadata, is stored with that length and shows it
// on its card, as one with the header does.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';
import { SCRIPT_DEADLINE_MS, program, startDisplay, waitFor } from '../channel/hostSession.mjs';
import { chooseRecording, clickText, recordToasts, startOnNewCase, toastsSeen } from './nativeCase.mjs';
import { outsideProgram } from '../support/programs.mjs';

const MIB = 1048576;
let display;
let host;
let root;
let sources;

function gst(pipeline) {
  execFileSync(outsideProgram('gst-launch-1.0'), ['-q', ...pipeline], { stdio: 'ignore' });
}

/**
 * A video-only VP8 WebM of random pictures that rounds to `mebibytes` MiB: a
 * fixed quantiser makes every frame of the noise about the same size, so the
 * frame count is worked out from a short sample and corrected once if needed.
 */
function makeLargeWebm(path, mebibytes) {
  const encode = (frames) => {
    gst(['videotestsrc', `num-buffers=${frames}`, 'pattern=snow', '!',
      'video/x-raw,width=640,height=360,framerate=30/1', '!',
      'vp8enc', 'deadline=1', 'min-quantizer=10', 'max-quantizer=10', 'target-bitrate=100000000', '!',
      'webmmux', '!', 'filesink', `location=${path}`]);
    return statSync(path).size;
  };
  const target = mebibytes * MIB;
  let frames = 30;
  let size = encode(frames);
  for (let attempt = 0; attempt < 3 && Math.round(size / MIB) !== mebibytes; attempt += 1) {
    frames = Math.max(1, Math.round((frames * target) / size));
    size = encode(frames);
  }
  assert.equal(Math.round(size / MIB), mebibytes, `the large recording has ${size} bytes`);
  return { path, seconds: frames / 30 };
}

/**
 * A 20 s mono tone as a 128 kbps constant-bitrate MP3 of LAME's frames alone,
 * or with the Xing header GStreamer's xingmux puts before them.
 */
function makeMp3(path, { xing }) {
  gst(['audiotestsrc', 'num-buffers=400', 'samplesperbuffer=2205', '!', 'audio/x-raw,rate=44100,channels=1', '!',
    'lamemp3enc', 'target=bitrate', 'bitrate=128', 'cbr=true', '!', ...(xing ? ['xingmux', '!'] : []),
    'filesink', `location=${path}`]);
  // Whether the first frame is a Xing (or Info) header: its tag follows the side information, 21 bytes in for mono.
  const tag = readFileSync(path).subarray(4 + 17, 4 + 17 + 4).toString('latin1');
  assert.equal(['Xing', 'Info'].includes(tag), xing, `the first frame's tag: ${JSON.stringify(tag)}`);
  return path;
}

/** A video-only H.264 MP4 of a test picture of many colours, 3 s long. */
function makeMp4(path) {
  gst(['videotestsrc', 'num-buffers=30', 'pattern=smpte', '!',
    'video/x-raw,width=640,height=360,framerate=10/1,format=I420', '!', 'openh264enc', 'bitrate=2000000', '!',
    'h264parse', '!', 'video/x-h264,stream-format=avc,alignment=au', '!', 'mp4mux', '!', 'filesink', `location=${path}`]);
  return path;
}

before(async () => {
  assert.ok(existsSync(program), `${program} is missing: build the host first`);
  display = await startDisplay();
  ({ host, root } = await startOnNewCase(display.display, {
    prepareHome(home) {
      const made = join(home, 'nagrane');
      mkdirSync(made);
      sources = {
        large: makeLargeWebm(join(made, 'przesluchanie.webm'), 60),
        mp4: makeMp4(join(made, 'kamera.mp4')),
        mp3: makeMp3(join(made, 'dyktafon.mp3'), { xing: false }),
        xingMp3: makeMp3(join(made, 'dyktafon-xing.mp3'), { xing: true }),
      };
    },
  }));
  await recordToasts(host);
});

after(async () => {
  await host?.stop();
  display?.stop();
});

/** The case folder's stored recording named `name`: its record and the paths of its file and poster. */
function storedRecording(name) {
  const [caseDir] = readdirSync(join(root, 'quovra'));
  const folder = join(root, 'quovra', caseDir);
  const recordings = join(folder, 'nagrania');
  if (!existsSync(recordings)) return null;
  for (const file of readdirSync(recordings).filter((entry) => entry.endsWith('.json'))) {
    const record = JSON.parse(readFileSync(join(recordings, file), 'utf8'));
    if (record.name !== name) continue;
    const stem = file.slice(0, -'.json'.length);
    const media = readdirSync(recordings).find((entry) => entry.startsWith(`${stem}.`) && entry !== file);
    const poster = record.posterImageId && join(folder, 'zdjecia', `${record.posterImageId}.jpg`);
    return { record, file: media && join(recordings, media), poster };
  }
  return null;
}

/** How many colours (to 4 bits a channel) the picture in `path` shows, drawn by the page. */
function posterColours(path) {
  return host.runAsync(
    `const [base64, done] = arguments;
     const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
     createImageBitmap(new Blob([bytes], { type: 'image/jpeg' })).then((bitmap) => {
       const canvas = document.createElement('canvas');
       canvas.width = bitmap.width;
       canvas.height = bitmap.height;
       const context = canvas.getContext('2d');
       context.drawImage(bitmap, 0, 0);
       const pixels = context.getImageData(0, 0, bitmap.width, bitmap.height).data;
       const colours = new Set();
       for (let i = 0; i < pixels.length; i += 4 * 97) colours.add(pixels[i] >> 4 << 8 | pixels[i + 1] >> 4 << 4 | pixels[i + 2] >> 4);
       done({ width: bitmap.width, height: bitmap.height, colours: colours.size });
     }, (failure) => done({ error: String(failure) }));`,
    readFileSync(path).toString('base64'),
  );
}

// The page gives up a little before the driver does, so a hang reads as the page's own answer.
const PAGE_DEADLINE_MS = SCRIPT_DEADLINE_MS - 10000;

/**
 * Plays the file at `path` from the address the page's player is given for a
 * stored recording in the desktop host (the host's local-file address of the
 * file's path), then seeks to three quarters of it.
 */
function playAndSeek(path) {
  return host.runAsync(
    `const [path, deadline, done] = arguments;
     const video = document.createElement('video');
     video.muted = true;
     const fail = (what) => { video.remove(); done({ error: what }); };
     video.addEventListener('error', () => fail('media error ' + (video.error && video.error.code)));
     const timer = setTimeout(() => fail('timed out at ' + video.currentTime), deadline);
     const played = () => {
       if (video.currentTime <= 0) return;
       video.removeEventListener('timeupdate', played);
       video.pause();
       const playedTo = video.currentTime;
       video.addEventListener('seeked', () => {
         clearTimeout(timer);
         const answer = { duration: video.duration, playedTo, position: video.currentTime };
         video.remove();
         done(answer);
       }, { once: true });
       video.currentTime = video.duration * 0.75;
     };
     video.addEventListener('timeupdate', played);
     video.src = window.__MORVENNA_IPC__.convertFileSrc(path);
     document.body.appendChild(video);
     video.play().catch((failure) => fail('play refused: ' + failure));`,
    path,
    PAGE_DEADLINE_MS,
  );
}

/** Checks the stored recording `name` against its source: bytes, record, poster and playback. */
async function checkStored(name, source, { kind, mime, width, height, duration }) {
  const stored = await waitFor(() => {
    const found = storedRecording(name);
    return found?.file && found.poster && existsSync(found.poster) && found;
  }, `the stored recording ${name} in the case folder`);
  assert.deepEqual(readFileSync(stored.file), readFileSync(source));
  assert.deepEqual(
    [stored.record.kind, stored.record.mime, stored.record.size, stored.record.width, stored.record.height],
    [kind, mime, statSync(source).size, width, height],
  );
  assert.ok(Math.abs(stored.record.duration - duration) < 0.5, `duration ${stored.record.duration}`);
  const poster = await posterColours(stored.poster);
  assert.equal(poster.error, undefined, JSON.stringify(poster));
  assert.deepEqual([poster.width, poster.height], [width, height]);
  assert.ok(poster.colours > 4, `the poster shows ${poster.colours} colours`);

  const played = await playAndSeek(stored.file);
  assert.equal(played.error, undefined, JSON.stringify(played));
  assert.ok(Math.abs(played.duration - duration) < 0.5, `played duration ${played.duration}`);
  assert.ok(played.playedTo > 0, `played to ${played.playedTo}`);
  assert.ok(Math.abs(played.position - duration * 0.75) < 0.5, `position after the seek ${played.position}`);
}

test('a 60 MiB WebM asks first and, added anyway, is stored in the case folder with a progress toast', async () => {
  await chooseRecording(host, sources.large.path);
  const title = 'Duże nagranie (60 MB)';
  await waitFor(
    () => host.run('return [...document.querySelectorAll("[role=alertdialog]")].some((d) => d.getAttribute("aria-label") === arguments[0]);', title),
    'the question about the large recording',
  );
  await clickText(host, '[role="alertdialog"] button', 'Dodaj mimo to');
  const added = 'Dodano nagranie „przesluchanie.webm”.';
  const texts = await waitFor(async () => {
    const seen = await toastsSeen(host);
    return seen.includes(added) && seen;
  }, 'the end of the progress toast', 180000);
  assert.match(texts[0], /^Zapisywanie nagrania „przesluchanie\.webm”… \d+%$/);
  assert.equal(texts.at(-1), added);
  assert.deepEqual(texts.filter((text) => !text.startsWith('Zapisywanie nagrania')), [added]);
  await checkStored('przesluchanie.webm', sources.large.path, {
    kind: 'video', mime: 'video/webm', width: 640, height: 360, duration: sources.large.seconds,
  });
});

test('a small H.264 MP4 is stored at once, with its poster, and plays from the case folder', async () => {
  await chooseRecording(host, sources.mp4);
  await checkStored('kamera.mp4', sources.mp4, { kind: 'video', mime: 'video/mp4', width: 640, height: 360, duration: 3 });
  assert.equal(await host.run('return document.querySelectorAll("[role=alertdialog]").length;'), 0);
});

/** The case folder's board: the recording card of the recording `mediaId`. */
function cardOf(mediaId) {
  const [caseDir] = readdirSync(join(root, 'quovra'));
  const boards = join(root, 'quovra', caseDir, 'tablice');
  for (const file of readdirSync(boards).filter((entry) => entry.endsWith('.json'))) {
    const card = JSON.parse(readFileSync(join(boards, file), 'utf8')).elements.find((element) => element.mediaId === mediaId);
    if (card) return card;
  }
  return null;
}

/**
 * The text of the card's line under its title, and how many pixels of the
 * board's drawing in that line's box stand out from the box's most common
 * colour (the card's paper): the letters drawn.
 */
function cardMetaLine(cardId) {
  return host.run(
    `const node = window.Konva?.stages.map((stage) => stage.findOne('#' + arguments[0])).find(Boolean);
     const meta = node?.findOne('.recording-meta');
     if (!meta) return null;
     const layer = meta.getLayer();
     const ratio = layer.getCanvas().getPixelRatio();
     const box = meta.getClientRect();
     const context = layer.getCanvas().getContext()._context;
     const pixels = context.getImageData(Math.round(box.x * ratio), Math.round(box.y * ratio),
       Math.max(1, Math.round(box.width * ratio)), Math.max(1, Math.round(box.height * ratio))).data;
     const counts = new Map();
     for (let i = 0; i < pixels.length; i += 4) {
       const colour = pixels[i] << 16 | pixels[i + 1] << 8 | pixels[i + 2];
       counts.set(colour, (counts.get(colour) ?? 0) + 1);
     }
     const paper = [...counts].sort((a, b) => b[1] - a[1])[0][0];
     let ink = 0;
     for (let i = 0; i < pixels.length; i += 4) {
       const difference = Math.abs(pixels[i] - (paper >> 16)) + Math.abs(pixels[i + 1] - (paper >> 8 & 255)) + Math.abs(pixels[i + 2] - (paper & 255));
       if (difference > 90) ink += 1;
     }
     return { text: meta.text(), ink };`,
    cardId,
  );
}

for (const [name, header] of [['dyktafon.mp3', 'without'], ['dyktafon-xing.mp3', 'with']]) {
  test(`a 20 s constant-bitrate MP3 ${header} a Xing header is stored with its length, which its card shows`, async () => {
    const source = header === 'with' ? sources.xingMp3 : sources.mp3;
    await chooseRecording(host, source);
    const stored = await waitFor(() => {
      const found = storedRecording(name);
      return found?.file && cardOf(found.record.id) && found;
    }, `the stored recording ${name} and its card in the case folder`);
    assert.deepEqual(readFileSync(stored.file), readFileSync(source));
    assert.deepEqual([stored.record.kind, stored.record.mime], ['audio', 'audio/mpeg']);
    assert.ok(Math.abs(stored.record.duration - 20) < 0.5, `duration ${stored.record.duration}`);
    const kilobytes = Math.round(statSync(source).size / 1024);
    const card = cardOf(stored.record.id);
    const line = await waitFor(() => cardMetaLine(card.id), 'the recording card on the board');
    assert.match(line.text, new RegExp(`^0:(19|20) · ${kilobytes} KB$`), `the card reads "${line.text}"`);
    assert.ok(line.ink > 40, `the card's line shows ${line.ink} pixels of letters`);
    console.log(`${name}: stored with ${stored.record.duration} s, the card reads "${line.text}"`);
  });
}
