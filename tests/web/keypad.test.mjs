// The on-screen keypad for touch and mouse: a press acts once, a held key
// repeats until released, cancelled or left, a tap acts exactly once, and the
// keyboard goes on working.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasPixels, coreAfter, crop, difference, launch, openPage, type } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const key = (page, digit) => page.locator(`#keypad button[data-key="${digit}"]`);

async function shows(page, keys) {
  const canvas = await canvasPixels(page);
  return difference(canvas, crop(coreAfter(keys), canvas.width, canvas.height)) === null;
}

// How many steps right the figure has gone, judged by the picture.
async function stepsRight(page) {
  const canvas = await canvasPixels(page);
  for (let n = 0; n <= 80; ++n) {
    if (difference(canvas, crop(coreAfter('6'.repeat(n)), canvas.width, canvas.height)) === null) return n;
  }
  return -1;
}

test('a click acts once, like typing the digit', async () => {
  const page = await openPage(browser);
  for (const digit of '66630') await key(page, digit).click();
  assert.ok(await shows(page, '66630'));
  assert.deepEqual(page.errors, []);
});

// How long the page saw the last press held, from its pointerdown to its
// pointerup: on a busy machine the release may come to it well after the
// test let go, and the repeats are the page's answer to that.
async function watchHolds(page) {
  await page.evaluate(() => {
    window.holds = [];
    for (const type of ['pointerdown', 'pointerup']) {
      document.addEventListener(type, (event) => window.holds.push(event.timeStamp), true);
    }
  });
}
const lastHold = (page) => page.evaluate(() => window.holds.at(-1) - window.holds.at(-2));
// The repeats a hold of this long makes: after half a second, one every
// 50 ms (the first at 550 ms).
const repeatsIn = (ms) => Math.max(0, Math.floor((ms - 500) / 50));

test('held down, a key repeats after about half a second, about 20 times a second, and stops on release', async () => {
  const page = await openPage(browser);
  await watchHolds(page);
  await key(page, '6').hover();
  await page.mouse.down();
  await page.waitForTimeout(150); // how long the finger stays
  await page.mouse.up();
  const short = await lastHold(page);
  const first = await stepsRight(page);
  // A busy machine may run the page's timer late, never early.
  if (short < 500) assert.equal(first, 1, `it repeated in a hold of ${short} ms`);
  else assert.ok(first >= 1 && first <= 1 + repeatsIn(short), `${first} steps in a hold of ${short} ms`);

  await page.mouse.down();
  await page.waitForTimeout(1200); // how long the finger stays
  await page.mouse.up();
  const held = await lastHold(page);
  const expected = 1 + repeatsIn(held);
  const steps = (await stepsRight(page)) - first;
  assert.ok(steps >= expected * 0.5 && steps <= expected + 2, `${steps} steps in ${held} ms`);
  await page.waitForTimeout(400);
  assert.equal(await stepsRight(page), first + steps, 'it went on after release');
});

test('a held key stops when the pointer leaves it', async () => {
  const page = await openPage(browser);
  await key(page, '6').hover();
  await page.mouse.down();
  await page.waitForTimeout(800);
  await page.mouse.move(5, 5);
  const left = await stepsRight(page);
  await page.waitForTimeout(400);
  assert.equal(await stepsRight(page), left);
  await page.mouse.up();
  assert.ok(left > 1);
});

test('a held key stops when the finger that holds it slides off', async () => {
  const page = await openPage(browser, { touch: true });
  const box = await key(page, '6').boundingBox();
  const touch = await page.context().newCDPSession(page);
  const at = (x, y) => [{ x, y, id: 1 }];
  await touch.send('Input.dispatchTouchEvent',
    { type: 'touchStart', touchPoints: at(box.x + box.width / 2, box.y + box.height / 2) });
  await page.waitForTimeout(800);
  await touch.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(box.x + box.width / 2, box.y - 60) });
  const left = await stepsRight(page);
  await page.waitForTimeout(400);
  assert.equal(await stepsRight(page), left, 'it went on after the finger left the key');
  await touch.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  assert.ok(left > 1);
});

test('a held key stops when the pointer is cancelled', async () => {
  const page = await openPage(browser);
  const button = key(page, '6');
  await button.dispatchEvent('pointerdown', { button: 0, pointerId: 7, isPrimary: true });
  await page.waitForTimeout(700);
  await button.dispatchEvent('pointercancel', { pointerId: 7 });
  const cancelled = await stepsRight(page);
  await page.waitForTimeout(400);
  assert.equal(await stepsRight(page), cancelled);
  assert.ok(cancelled > 1);
});

test('a tap acts exactly once, not again for the mouse events a browser makes of it', async () => {
  const page = await openPage(browser, { touch: true });
  await key(page, '6').tap();
  await key(page, '9').tap();
  await page.waitForTimeout(300);
  assert.ok(await shows(page, '69'));
});

test('the keyboard works on after the keypad, and a focused key answers Enter', async () => {
  const page = await openPage(browser);
  await key(page, '6').click();
  await type(page, '66');
  await key(page, '3').focus();
  await page.keyboard.press('Enter'); // activates the focused key: a 3
  await type(page, '9');
  assert.ok(await shows(page, '66639'));
});
