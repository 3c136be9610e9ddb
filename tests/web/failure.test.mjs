// When the core fails, the page says so in the canvas's own box, readable,
// instead of showing a canvas that no longer answers.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { launch, pageUrl } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

// A page whose core is changed before the page sees it.
async function openWith(change) {
  const context = await browser.newContext({ viewport: { width: 640, height: 720 } });
  await context.addInitScript(change);
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(pageUrl);
  return page;
}

async function failureShown(page, said) {
  const failure = page.getByRole('alert');
  await failure.waitFor();
  assert.match(await failure.textContent(), said);
  assert.equal(await page.locator('#Picture1').count(), 0);
  // In the canvas's box, on the background the canvas had, in black.
  const [panel, box] = [await page.locator('#Form1').boundingBox(), await failure.boundingBox()];
  assert.deepEqual([box.x - panel.x, box.y - panel.y, box.width, box.height], [8, 80, 401, 177]);
  const style = await failure.evaluate((element) => getComputedStyle(element));
  assert.equal(style.color, 'rgb(0, 0, 0)');
  assert.equal(style.backgroundColor, 'rgb(255, 255, 128)');
}

test('a core that cannot start is a readable message where the canvas would be', async () => {
  const page = await openWith(() => {
    WebAssembly.instantiate = () => Promise.reject(new Error('no WebAssembly here'));
  });
  await failureShown(page, /^Morvane cannot start in this browser: no WebAssembly here$/);
});

test('a core that fails on a key is a readable message, not a canvas that stopped', async () => {
  const page = await openWith(() => {
    const instantiate = WebAssembly.instantiate;
    WebAssembly.instantiate = async (...args) => {
      const { module, instance } = await instantiate(...args);
      const exports = { ...instance.exports };
      const key = exports.morvane_key;
      exports.morvane_key = (code) => {
        if (code === 0x33) throw new WebAssembly.RuntimeError('unreachable'); // on "3"
        return key(code);
      };
      return { module, instance: { exports } };
    };
  });
  await page.waitForFunction(() => window.morvaneReady);
  await page.keyboard.press('6');
  await page.keyboard.press('3');
  await failureShown(page, /^Morvane stopped: unreachable$/);
  assert.deepEqual(page.errors, ['unreachable']);
});
