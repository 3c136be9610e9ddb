// Sharp at any resolution: the canvas holds the device's own pixels at
// ratios whole and not, the core draws at that ratio, and a change of ratio
// (the browser's zoom, another screen) draws the whole trail again there.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasOnScreen, canvasPixels, colours, coreAfter, crop, difference, launch, openPage, type } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const keys = '666339990';

for (const ratio of [1.25, 1.5, 2, 3]) {
  test(`at a device pixel ratio of ${ratio} the canvas is drawn in device pixels, nothing resampled`, async () => {
    const page = await openPage(browser, { ratio });
    await type(page, keys);
    const canvas = await canvasPixels(page);
    assert.deepEqual([canvas.width, canvas.height], [Math.round(401 * ratio), Math.round(177 * ratio)]);
    const core = coreAfter(keys, ratio);
    assert.equal(difference(canvas, crop(core, canvas.width, canvas.height)), null);
    // What reaches the screen: the same pixels, in the three colours only.
    const shown = await canvasOnScreen(page, ratio);
    assert.equal(difference(shown, crop(core, shown.width, shown.height)), null);
    assert.deepEqual([...colours(shown)].sort(), ['0,0,0', '255,0,0', '255,255,128']);
    assert.deepEqual(page.errors, []);
  });
}

test('a change of ratio draws the trail again at the new ratio, with nothing lost', async () => {
  const page = await openPage(browser, { ratio: 1 });
  await type(page, keys);
  const cdp = await page.context().newCDPSession(page);
  let typed = keys;
  for (const [ratio, width] of [[2, 641], [1.25, 640], [3, 641], [1, 640]]) {
    // As the browser's zoom changes it: the ratio, and the page's width with it.
    await cdp.send('Emulation.setDeviceMetricsOverride', { width, height: 720, deviceScaleFactor: ratio, mobile: false });
    await page.waitForFunction((r) => window.devicePixelRatio === r
      && document.getElementById('Picture1').width === Math.round(401 * r), ratio);
    const canvas = await canvasPixels(page);
    assert.equal(difference(canvas, crop(coreAfter(typed, ratio), canvas.width, canvas.height)), null, `at ${ratio}`);
    await type(page, '21');
    typed += '21';
    const after = await canvasPixels(page);
    assert.equal(difference(after, crop(coreAfter(typed, ratio), after.width, after.height)), null, `typing at ${ratio}`);
  }
  assert.deepEqual(page.errors, []);
});
