// The picture taken out for a worksheet or a slide, and the panel made big
// for a class: the save and copy buttons, and full screen, at ratios 1 and 2.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';
import {
  canvasOnScreen, canvasPixels, coreAfter, coreAnimation, coreDrawing, crop, difference, launch, openPage, pageUrl, readPng, type,
} from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const button = (page, name) => page.getByRole('group', { name: 'Picture' }).getByRole('button', { name });

async function saved(page, name) {
  const [download] = await Promise.all([page.waitForEvent('download'), button(page, name).click()]);
  return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
}

for (const [ratio, scale] of [[1, 2], [2, 2], [3, 3]]) {
  test(`at ${ratio * 100} %, Save picture downloads morvane.png, drawn afresh at scale ${scale}`, async () => {
    const page = await openPage(browser, { ratio });
    await type(page, '0666333');
    const file = await saved(page, 'Save picture');
    assert.equal(file.name, 'morvane.png');
    const picture = readPng(file.bytes);
    assert.deepEqual([picture.width, picture.height], [401 * scale, 177 * scale]);
    assert.equal(difference(picture, coreAfter('0666333', scale)), null);
    assert.deepEqual(page.errors, []);
  });
}

// A picture is drawn from the trail alone, and the page gives the core back
// what it took out: the core's memory (WebAssembly's, which never shrinks)
// grows by no more than one picture's pixels for the first, and not at all
// for the next ones, however much history the lesson holds.
test('pictures of a long lesson are taken out with no copy of its history, and the core\'s memory given back', async () => {
  const context = await browser.newContext({ deviceScaleFactor: 2, viewport: { width: 640, height: 720 } });
  const page = await context.newPage();
  await page.addInitScript(() => {
    const instantiate = WebAssembly.instantiateStreaming;
    WebAssembly.instantiateStreaming = async (...args) => {
      const made = await instantiate(...args);
      window.coreMemory = made.instance.exports.memory;
      return made;
    };
  });
  // 200 trails of 8 copies, each cleared: a history of their pictures.
  const keys = '666666665444444445'.repeat(200);
  await page.goto(`${pageUrl}#keys=${keys}`);
  await page.waitForFunction(() => window.morvaneReady);
  const size = () => page.evaluate(() => window.coreMemory.buffer.byteLength);
  const sizes = [await size()];
  for (let round = 0; round < 3; ++round) {
    await saved(page, 'Save picture');
    await saved(page, 'Save as SVG');
    sizes.push(await size());
  }
  const picture = 401 * 2 * 177 * 2 * 4;
  assert.ok(sizes[1] - sizes[0] <= picture, `${sizes.join(', ')} bytes`);
  assert.deepEqual(sizes.slice(2), [sizes[1], sizes[1]], `${sizes.join(', ')} bytes`);
  await context.close();
});

test('Save as SVG downloads morvane.svg, the same drawing the desktop program writes', async () => {
  const page = await openPage(browser);
  await type(page, '66602999');
  const file = await saved(page, 'Save as SVG');
  assert.equal(file.name, 'morvane.svg');
  assert.equal(file.bytes.toString(), coreDrawing('66602999'));
  assert.match(file.bytes.toString(), /viewBox="0 0 401 177"/);
});

test('Copy picture puts the PNG on the clipboard, and says so', async () => {
  const page = await openPage(browser, { ratio: 2 });
  await page.context().grantPermissions(['clipboard-read', 'clipboard-write']);
  await type(page, '6699');
  await button(page, 'Copy picture').click();
  await page.waitForFunction(() => document.getElementById('status').textContent === 'Picture copied.');
  const pasted = await page.evaluate(async () => {
    const [item] = await navigator.clipboard.read();
    const bytes = new Uint8Array(await (await item.getType('image/png')).arrayBuffer());
    return btoa(String.fromCharCode(...bytes));
  });
  assert.equal(difference(readPng(Buffer.from(pasted, 'base64')), coreAfter('6699', 2)), null);
});

test('the buttons are reached by the keyboard, named in Japanese in a Japanese browser', async () => {
  const page = await openPage(browser);
  const names = await page.getByRole('group', { name: 'Picture' }).getByRole('button').allTextContents();
  assert.deepEqual(names, ['Save picture', 'Save as SVG', 'Copy picture', 'Full screen']);
  // Tab from the keypad's last key reaches them in order; Enter saves.
  await page.locator('#keypad button[data-key="0"]').focus();
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'save');
  const [download] = await Promise.all([page.waitForEvent('download'), page.keyboard.press('Enter')]);
  assert.equal(download.suggestedFilename(), 'morvane.png');

  const context = await browser.newContext({ locale: 'ja-JP' });
  const japanese = await context.newPage();
  await japanese.goto(page.url());
  await japanese.waitForFunction(() => window.morvaneReady);
  assert.deepEqual(await japanese.getByRole('group', { name: '画像' }).getByRole('button').allTextContents(),
    ['画像を保存', 'SVGで保存', '画像をコピー', '全画面表示']);
  await context.close();
});

// On screens of these scales (not emulated for the page: an emulated ratio
// lays the page out in CSS pixels and scales it afterwards, so a canvas of
// 615.5 CSS pixels is resampled there as it never is on a real screen).
for (const ratio of [1, 1.5, 2]) {
  test(`at ${ratio * 100} %, full screen fills the screen with the panel, exact, and Escape leaves`, async () => {
    const screenBrowser = await launch({ screenScale: ratio });
    const page = await openPage(screenBrowser, { screen: true });
    await type(page, '6663');
    await button(page, 'Full screen').click();
    await page.waitForFunction(() => document.fullscreenElement?.id === 'Form1');
    const screen = await page.evaluate(() => ({ width: innerWidth, height: innerHeight }));
    const zoom = Math.min(screen.width / 417, screen.height / 298);
    // The canvas at its new size, in device pixels, drawn afresh.
    await page.waitForFunction((w) => document.getElementById('Picture1').width === w,
      Math.round(401 * zoom * ratio));
    const box = await page.locator('#Picture1').boundingBox();
    assert.ok(Math.abs(box.width - 401 * zoom) <= 1 / ratio && Math.abs(box.height - 177 * zoom) <= 1 / ratio);
    const panel = await page.locator('#Form1').boundingBox();
    assert.ok(Math.abs(panel.width - screen.width) < 1 && Math.abs(panel.height - screen.height) < 1,
      `${panel.width} x ${panel.height}`);
    // Centred: the canvas as far from the left as its right edge from the panel's.
    const left = box.x - 8 * zoom, right = screen.width - (left + 417 * zoom);
    assert.ok(Math.abs(left - right) <= 1, `${left} and ${right}`);
    const expected = coreAfter('6663', zoom * ratio);
    const canvas = await canvasPixels(page);
    assert.equal(difference(canvas, crop(expected, canvas.width, canvas.height)), null, 'the canvas');
    const shown = await canvasOnScreen(page, ratio);
    assert.equal(difference(shown, crop(expected, shown.width, shown.height)), null, 'on screen');
    // Keys go on working; Escape leaves, trail and all.
    await type(page, '9');
    await page.keyboard.press('Escape');
    await page.waitForFunction(() => !document.fullscreenElement);
    await page.waitForFunction((w) => document.getElementById('Picture1').width === w, Math.round(401 * ratio));
    const back = await canvasPixels(page);
    assert.equal(difference(back, crop(coreAfter('66639', ratio), back.width, back.height)), null, 'back');
    assert.deepEqual((await page.locator('#Picture1').boundingBox()).width, 401);
    assert.deepEqual(page.errors, []);
    await screenBrowser.close();
  });
}

// The animation plays in a browser: Chromium's own GIF decoder
// (WebCodecs' ImageDecoder) reads a frame for the start and one for each
// step, at the replay's pace, looping, and each frame, drawn over the ones
// before as a browser shows them, is the core's picture of the lesson so far.
test('the lesson\'s animated GIF plays in the browser: every frame the core\'s picture, at the replay\'s pace', async () => {
  const page = await openPage(browser);
  const keys = '06663339995';
  const gif = coreAnimation(keys, 2);
  const frames = await page.evaluate(async (bytes) => {
    const decoder = new ImageDecoder({ data: new Uint8Array(bytes), type: 'image/gif' });
    await decoder.tracks.ready;
    const track = decoder.tracks.selectedTrack;
    const canvas = new OffscreenCanvas(802, 354), context = canvas.getContext('2d');
    const out = [];
    for (let i = 0; i < track.frameCount; ++i) {
      const { image } = await decoder.decode({ frameIndex: i });
      context.drawImage(image, 0, 0);
      const pixels = context.getImageData(0, 0, 802, 354).data;
      let text = '';
      for (let k = 0; k < pixels.length; k += 0x8000) text += String.fromCharCode(...pixels.subarray(k, k + 0x8000));
      out.push({ duration: image.duration, pixels: btoa(text) });
      image.close();
    }
    return { count: track.frameCount, loops: track.repetitionCount, out };
  }, [...gif]);
  assert.equal(frames.count, keys.length + 1);
  assert.equal(frames.loops, Infinity);
  frames.out.forEach(({ duration, pixels }, i) => {
    const picture = { width: 802, height: 354, data: new Uint8Array(Buffer.from(pixels, 'base64')) };
    assert.equal(difference(picture, coreAfter(keys.slice(0, i), 2)), null, `frame ${i}`);
    // Microseconds: an eighth of a second to the hundredth, the last two seconds.
    assert.ok(i === keys.length ? duration === 2000000 : Math.abs(duration - 125000) <= 5000, `frame ${i}: ${duration} µs`);
  });
  assert.deepEqual(page.errors, []);
});
