// The keys in the real page, where Chromium's driver can do more than the
// others: the numeric keypad with Num Lock on and off, the keys kept from the
// browser's find bar, a key held as the browser repeats it, and a long
// storm. Every command, edge, key that must do nothing and shortcut is held
// to the core's picture in all three engines (engines.x11.mjs).
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { canvasPixels, coreAfter, crop, difference, launch, openPage, type } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function assertShows(page, keys, ratio = 1) {
  const canvas = await canvasPixels(page);
  const expected = crop(coreAfter(keys, ratio), canvas.width, canvas.height);
  assert.equal(difference(canvas, expected), null, `the canvas is not the picture of "${keys}"`);
}

test('digits from the numeric keypad act; with Num Lock off they are arrows and do not', async () => {
  const page = await openPage(browser);
  // Num Lock on, through the browser's own input: the keypad types digits.
  const cdp = await page.context().newCDPSession(page);
  for (const digit of '6620') {
    const key = { key: digit, code: `Numpad${digit}`, text: digit, location: 3, windowsVirtualKeyCode: 96 + Number(digit) };
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...key });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  }
  await assertShows(page, '6620');
  // Num Lock off, as Playwright's keyboard has it: arrows, Insert, End.
  await type(page, ['Numpad6', 'Numpad8', 'Numpad0', 'Numpad1']);
  await assertShows(page, '6620');
});

test('digits, "/" and "\'" are the page\'s, kept from the browser\'s find bar; other keys and shortcuts stay the browser\'s', async () => {
  const page = await openPage(browser);
  // Heard after the page's own listener, as the browser would act on it.
  await page.evaluate(() => {
    window.kept = [];
    window.addEventListener('keydown', (event) => {
      if (!['Control', 'Alt', 'Shift', 'Meta'].includes(event.key)) window.kept.push([event.key, event.defaultPrevented]);
    });
  });
  for (const key of ['6', '0', 'Slash', 'Quote', 'NumpadDivide', 'a', 'Tab', 'F3', 'Control+f', 'Control+6', 'Alt+6']) {
    await page.keyboard.press(key);
  }
  assert.deepEqual(await page.evaluate(() => window.kept), [
    ['6', true], ['0', true], ['/', true], ["'", true], ['/', true],
    ['a', false], ['Tab', false], ['F3', false], ['f', false], ['6', false], ['6', false],
  ]);
  await assertShows(page, '60');
});

test('a held key repeats as the browser repeats it, and stops at the edge', async () => {
  const page = await openPage(browser);
  for (let i = 0; i < 100; ++i) await page.keyboard.down('6'); // the first, then repeats
  await page.keyboard.up('6');
  await assertShows(page, '6'.repeat(100));
});

test('a seeded storm of random keys follows the rules', async () => {
  const page = await openPage(browser);
  // A small generator of our own, so the same seed gives the same storm.
  let seed = 20261213;
  const random = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
  const others = ['a', 'x', ' ', 'Enter', 'ArrowLeft', 'Backspace', '６', 'é', '.', '+'];
  let typed = '';
  const events = [];
  for (let i = 0; i < 20000; ++i) {
    if (random(3) === 0) {
      events.push(others[random(others.length)]);
    } else {
      const digit = String(random(10));
      events.push(digit);
      typed += digit;
    }
  }
  for (let start = 0; start < events.length; start += 5000) {
    const part = events.slice(start, start + 5000);
    await page.evaluate((keys) => {
      for (const key of keys) document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
    }, part);
    const digits = events.slice(0, start + part.length).filter((key) => /^[0-9]$/.test(key)).join('');
    await assertShows(page, digits);
  }
  assert.ok(typed.length > 10000);
  assert.deepEqual(page.errors, []);
});
