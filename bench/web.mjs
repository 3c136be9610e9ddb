// The browser edition against a like-for-like reference page in the same
// run, in each of the three engines (Chromium, Firefox ESR, WebKitGTK): the
// reference is our page with a plain Canvas 2D script (bench/web/reference.js)
// doing the same visible and spoken work. Measured: the file's size; the
// time from navigation to the first frame that shows the figure; a key
// press, as main-thread time over a run of dispatched keys, as main-thread
// time over keys typed as real input (Chromium, whose driver tells it), the
// same two with the page's sound on against the page with it off, and
// typed as real input through each engine's driver, from the input event to
// the frame that shows it. Prints a table per engine and
// exits non-zero when a figure is over its budget.
// usage: tests/with-x-server.sh node bench/web.mjs
//        (after tools/web.sh and npm ci in tests/web; WebKitGTK runs headed)
import { readFileSync, statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { engines, load } from '../tests/web/engines.mjs';
import { buildPage, pagePath, pageUrl } from '../tests/web/helpers.mjs';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const referencePath = buildPage('reference', { script: join(root, 'bench/web/reference.js') });
const referenceUrl = pathToFileURL(referencePath).href;
const mean = (values) => values.reduce((sum, v) => sum + v, 0) / values.length;
// The mean of the quickest four fifths: a frame comes on a tick of the
// screen's clock (Firefox's and WebKit's), so a median jumps by whole frames
// between runs, and the slowest runs are the machine's other work.
const usual = (values) => mean([...values].sort((a, b) => a - b).slice(0, Math.ceil(values.length * 0.8)));

// Milliseconds from navigation to the first frame after the figure is drawn.
async function firstFigure(page, url) {
  await load(page, url);
  return page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
}

// Milliseconds from each key's input event to the start of the frame that
// shows what it did: "6" and "4" in turn, one at a time, as real input. The
// mean, since WebKit gives times in whole milliseconds.
async function keyToFrame(page, url, presses = 60) {
  await load(page, url);
  await page.evaluate(() => {
    window.keyTimes = [];
    window.addEventListener('keydown', (event) => {
      const input = event.timeStamp;
      requestAnimationFrame((frame) => window.keyTimes.push(frame - input));
    }, { capture: true });
  });
  for (let i = 0; i < presses; ++i) await page.press(i % 2 ? '4' : '6');
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  return page.evaluate(() => window.keyTimes);
}

// Microseconds of main-thread time per key press over a burst of keydown
// events (a storm, or keys faster than frames): the events, then the work
// of the frame after them, with the canvas read back so that drawing the
// browser put off is counted. The page copies what the keys changed in that
// frame; a callback asked for before the burst runs before that copy, one
// asked for after it, after. The least of seven runs; the caller takes the
// least over loads that alternate with the reference's, since two cores
// shared with the browser's other threads make single runs vary by 20 %.
async function perKey(page, url, presses = 2000, sound = false) {
  await load(page, url);
  if (sound && !await soundOn(page)) return null;
  const times = [];
  for (let round = 0; round < 7; ++round) {
    times.push(await page.evaluate(async (presses) => {
      const canvas = document.getElementById('Picture1');
      await new Promise((resolve) => requestAnimationFrame(resolve));
      let frameStart = 0;
      requestAnimationFrame(() => { frameStart = performance.now(); });
      const start = performance.now();
      for (let i = 0; i < presses; ++i) {
        document.dispatchEvent(new KeyboardEvent('keydown', { key: i % 2 ? '4' : '6', bubbles: true }));
      }
      const dispatched = performance.now();
      const frameEnd = await new Promise((resolve) => requestAnimationFrame(() => {
        canvas.getContext('2d').getImageData(0, 0, 1, 1);
        resolve(performance.now());
      }));
      return ((dispatched - start) + (frameEnd - frameStart)) * 1000 / presses;
    }, presses));
  }
  if (sound) await page.press('s');
  return Math.min(...times);
}

// Turns the page's sound on with a real key, as browsers ask, for a
// measure with sound on; false where it cannot be played. The measure turns
// it off again after, as the page would otherwise keep it on.
async function soundOn(page) {
  await page.press('s');
  return page.evaluate(() => document.getElementById('sound-on').getAttribute('aria-pressed') === 'true');
}

// Microseconds of the page's main-thread time per key typed as real input
// (each key down and up through the browser's own input handling, one after
// another), through to the frames that show them, as the engine counts it;
// null where the driver cannot tell.
async function realKey(page, url, presses = 400, sound = false) {
  if (!page.busy) return null;
  const settled = () => page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await load(page, url);
  if (sound && !await soundOn(page)) return null;
  await settled();
  const before = await page.busy();
  await page.press('64'.repeat(presses / 2));
  await settled();
  const busy = await page.busy() - before;
  if (sound) await page.press('s');
  return busy * 1000 / presses;
}

// Key to frame has no budget: it is the wait for the next frame, whatever
// the page does, and varies by some 6 % either way from run to run.
// The file: 96 KiB, and 2.5 KiB a language beyond English and Japanese
// (po/LINGUAS, and the tests' pseudo-language).
const LANGUAGES = readFileSync(join(root, 'po/LINGUAS'), 'utf8').split('\n').filter((line) => !line.startsWith('#'))
  .join(' ').split(/\s+/).filter(Boolean).length + 2;
const BUDGET = { size: 96 + 2.5 * (LANGUAGES - 2), first: 1.2, key: 1.0, sound: 1.2 };
let within = true;
function row(what, ours, floor, value, budget, unit) {
  const ok = budget === null || value <= budget;
  within &&= ok;
  const shown = unit === 'x' ? `${value.toFixed(2)}x` : '';
  const limit = budget === null ? '' : `${budget}${unit === 'x' ? 'x' : ` ${unit}`}`;
  console.log(`${what.padEnd(24)} ${ours.padStart(12)} ${floor.padStart(12)} ${shown.padStart(8)} ${limit.padStart(9)} ${budget === null ? '' : ok ? 'ok' : 'OVER BUDGET'}`);
}

const size = statSync(pagePath).size / 1024;
console.log(`${'browser edition'.padEnd(24)} ${'Morvane'.padStart(12)} ${'reference'.padStart(12)} ${'ratio'.padStart(8)} ${'budget'.padStart(9)}`);
row('file size', `${size.toFixed(1)} KiB`, `${(statSync(referencePath).size / 1024).toFixed(1)} KiB`, size, BUDGET.size, 'KiB');
for (const [name, launch] of Object.entries(engines)) {
  const browser = await launch();
  const page = await browser.open();
  // Alternating, after one of each to warm the caches.
  await firstFigure(page, pageUrl);
  await firstFigure(page, referenceUrl);
  const first = { ours: [], floor: [] };
  for (let run = 0; run < 25; ++run) {
    first.ours.push(await firstFigure(page, pageUrl));
    first.floor.push(await firstFigure(page, referenceUrl));
  }
  const frame = { ours: [], floor: [] };
  for (let run = 0; run < 4; ++run) {
    frame.ours.push(...await keyToFrame(page, pageUrl));
    frame.floor.push(...await keyToFrame(page, referenceUrl));
  }
  console.log(`== ${name}`);
  row('first figure painted', `${usual(first.ours).toFixed(1)} ms`, `${usual(first.floor).toFixed(1)} ms`,
    usual(first.ours) / usual(first.floor), BUDGET.first, 'x');
  const burst = { ours: [], floor: [] };
  for (let run = 0; run < 4; ++run) {
    burst.ours.push(await perKey(page, pageUrl));
    burst.floor.push(await perKey(page, referenceUrl));
  }
  const ours = Math.min(...burst.ours), floor = Math.min(...burst.floor);
  row('a key in a burst', `${ours.toFixed(2)} µs`, `${floor.toFixed(2)} µs`, ours / floor, BUDGET.key, 'x');
  const real = { ours: [], floor: [] };
  for (let run = 0; run < 3; ++run) {
    real.ours.push(await realKey(page, pageUrl));
    real.floor.push(await realKey(page, referenceUrl));
  }
  if (page.busy) {
    const ours = Math.min(...real.ours), floor = Math.min(...real.floor);
    row('a key, real input', `${ours.toFixed(0)} µs`, `${floor.toFixed(0)} µs`, ours / floor, BUDGET.key, 'x');
  }
  // With sound on against the same page with sound off.
  const sounding = { on: [], off: [], realOn: [], realOff: [] };
  for (let run = 0; run < 3; ++run) {
    sounding.on.push(await perKey(page, pageUrl, 2000, true));
    sounding.off.push(await perKey(page, pageUrl));
    sounding.realOn.push(await realKey(page, pageUrl, 400, true));
    sounding.realOff.push(await realKey(page, pageUrl));
  }
  if (sounding.on.includes(null)) {
    console.log('sound                    cannot be played in this browser here');
  } else {
    const on = Math.min(...sounding.on), off = Math.min(...sounding.off);
    row('a key in a burst, sound', `${on.toFixed(2)} µs`, `${off.toFixed(2)} µs`, on / off, BUDGET.sound, 'x');
    if (page.busy) {
      const realOn = Math.min(...sounding.realOn), realOff = Math.min(...sounding.realOff);
      row('a key, real input, sound', `${realOn.toFixed(0)} µs`, `${realOff.toFixed(0)} µs`, realOn / realOff, BUDGET.sound, 'x');
    }
  }
  row('key press to its frame', `${mean(frame.ours).toFixed(2)} ms`, `${mean(frame.floor).toFixed(2)} ms`,
    mean(frame.ours) / mean(frame.floor), null, 'x');
  await page.close();
  await browser.close();
}
process.exit(within ? 0 : 1);
