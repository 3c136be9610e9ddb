// The keys in the real page: every command, every edge, the keys that must do
// nothing, and a storm, each judged by the canvas against the native core's
// own picture of the same keys.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import {
  SEQUENCES, canvasOnScreen, canvasPixels, colours, coreAfter, crop, difference, launch, openPage, type,
} from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

async function assertShows(page, keys, ratio = 1) {
  const canvas = await canvasPixels(page);
  const expected = crop(coreAfter(keys, ratio), canvas.width, canvas.height);
  assert.equal(difference(canvas, expected), null, `the canvas is not the picture of "${keys}"`);
}

// Sends a keydown as a browser would for a key that Playwright cannot type here.
function keydown(page, init) {
  return page.evaluate((init) => document.activeElement.dispatchEvent(
    new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init })), init);
}

test('it starts with one circle in the middle, in the three colours only', async () => {
  const page = await openPage(browser);
  await assertShows(page, '');
  assert.deepEqual([...colours(await canvasPixels(page))].sort(), ['0,0,0', '255,0,0', '255,255,128']);
  // And what the screen shows is the canvas, pixel for pixel.
  const shown = await canvasOnScreen(page, 1);
  assert.equal(difference(shown, coreAfter('', 1)), null);
});

for (const [name, keys] of Object.entries(SEQUENCES)) {
  test(`keys: ${name}`, async () => {
    const page = await openPage(browser);
    await type(page, keys);
    await assertShows(page, keys);
    assert.deepEqual(page.errors, []);
  });
}

test('the canvas after a long run equals the native core\'s picture, on screen too', async () => {
  const page = await openPage(browser);
  const keys = '6663332221117778889990' + '666999' + '5' + '4444111';
  await type(page, keys);
  await assertShows(page, keys);
  assert.equal(difference(await canvasOnScreen(page, 1), coreAfter(keys, 1)), null);
});

test('keys that are not commands do nothing', async () => {
  const page = await openPage(browser);
  await type(page, ['a', 'Z', 'Space', 'Enter', 'ArrowRight', 'ArrowUp', 'Tab', 'Escape', 'Minus', 'Slash']);
  await keydown(page, { key: '６' });  // a full-width six
  await keydown(page, { key: '٦' });  // an Arabic-Indic six
  await assertShows(page, '');
});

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

test('a digit with Ctrl, Alt or Meta held is a shortcut and does nothing; with Shift it is typed', async () => {
  const page = await openPage(browser);
  for (const chord of ['Control+6', 'Alt+6', 'Meta+6', 'Control+0', 'Control+5', 'Alt+0', 'Control+Alt+6']) {
    await page.keyboard.press(chord);
  }
  await assertShows(page, '');
  // A French keyboard types its digits with Shift.
  await keydown(page, { key: '6', code: 'Digit6', shiftKey: true });
  await assertShows(page, '6');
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

test('keys composing text for an input method do nothing', async () => {
  const page = await openPage(browser);
  await keydown(page, { key: '6', isComposing: true });
  await keydown(page, { key: 'Process', keyCode: 229 });
  await keydown(page, { key: '6', keyCode: 229 });
  await assertShows(page, '');
});

test('keys act wherever the focus is in the page', async () => {
  const page = await openPage(browser);
  await page.locator('#keypad button[data-key="8"]').focus();
  await type(page, '6');
  await page.evaluate(() => document.activeElement.blur());
  await type(page, '6');
  await page.locator('#Picture1').click();
  await type(page, '3');
  await assertShows(page, '663');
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
