// The browser edition against a bare reference page (bench/web/reference.html),
// in Debian's Chromium, in the same run: the file's size, the time from
// navigation to the first figure painted, and main-thread time per key press
// from the event to the canvas updated. Prints each figure beside its budget
// and exits non-zero when one is over.
// usage: node bench/web.mjs   (after tools/web.sh and npm ci in tests/web)
import { statSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { launch, pagePath, pageUrl } from '../tests/web/helpers.mjs';

const referenceUrl = pathToFileURL(join(dirname(fileURLToPath(import.meta.url)), 'web', 'reference.html')).href;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const browser = await launch();

// Milliseconds from navigation until the page has drawn its first figure
// and the browser has painted it.
async function load(url) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.morvaneReady);
  const painted = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve(performance.now()))));
  const drawn = await page.evaluate(() => window.morvaneReady);
  await page.close();
  return { drawn, painted };
}

// Microseconds of main-thread time a key press costs: "6" and "4" in turn,
// each dispatched as a keydown event, with the canvas read back at the end so
// that any drawing the browser put off is counted.
async function perKey(url, presses) {
  const page = await browser.newPage();
  await page.goto(url);
  await page.waitForFunction(() => window.morvaneReady);
  const times = [];
  for (let round = 0; round < 7; ++round) {
    times.push(await page.evaluate((presses) => {
      const canvas = document.getElementById('Picture1');
      const start = performance.now();
      for (let i = 0; i < presses; ++i) {
        document.dispatchEvent(new KeyboardEvent('keydown', { key: i % 2 ? '4' : '6', bubbles: true }));
      }
      canvas.getContext('2d').getImageData(0, 0, 1, 1);
      return (performance.now() - start) * 1000 / presses;
    }, presses));
  }
  await page.close();
  return Math.min(...times);
}

const size = statSync(pagePath).size;
const loads = { ours: [], floor: [] };
await load(pageUrl); // warm the caches for both first
await load(referenceUrl);
for (let run = 0; run < 15; ++run) {
  loads.ours.push((await load(pageUrl)).painted);
  loads.floor.push((await load(referenceUrl)).painted);
}
const keyOurs = await perKey(pageUrl, 2000), keyFloor = await perKey(referenceUrl, 2000);
await browser.close();

const rows = [
  ['file size', `${(size / 1024).toFixed(1)} KiB`, '', size / 1024, 96, 'KiB'],
  ['first figure painted', `${median(loads.ours).toFixed(1)} ms`, `${median(loads.floor).toFixed(1)} ms`,
    median(loads.ours) / median(loads.floor), 1.5, 'x'],
  ['one key press', `${keyOurs.toFixed(2)} µs`, `${keyFloor.toFixed(2)} µs`, keyOurs / keyFloor, 1.0, 'x'],
];
let within = true;
console.log(`${'browser edition'.padEnd(22)} ${'Morvane'.padStart(12)} ${'reference'.padStart(12)} ${'ratio'.padStart(8)} ${'budget'.padStart(9)}`);
for (const [what, ours, floor, value, budget, unit] of rows) {
  const ok = value <= budget;
  within &&= ok;
  const shown = unit === 'x' ? `${value.toFixed(2)}x` : '';
  console.log(`${what.padEnd(22)} ${ours.padStart(12)} ${floor.padStart(12)} ${shown.padStart(8)} ${`${budget}${unit === 'x' ? 'x' : ` ${unit}`}`.padStart(9)} ${ok ? 'ok' : 'OVER BUDGET'}`);
}
process.exit(within ? 0 : 1);
