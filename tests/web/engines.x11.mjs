// The same assertions in every engine a learner's browser has: Chromium,
// Firefox ESR and WebKitGTK (Safari's engine, as on an iPad). The canvas,
// after every command and edge, against the native core's picture of the
// same keys, at the screen's ratio and at twice it; the statements against
// the core's words; the on-screen keypad; the panel's place; no console
// error where the driver tells of them. The rest of the page's tests run in
// Chromium alone, whose driver can do more (touch, network, DevTools).
// Run under tests/with-x-server.sh: WebKitGTK's driver runs a headed browser.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { engines, load, waitIn } from './engines.mjs';
import { readFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import { createServer } from 'node:http';
import {
  BACKGROUND, CANVAS, DESIGN, SEQUENCES, STATEMENTS, buildPage, canvasPixels, colours, coreAfter, coreAnimation, coreDrawing, desktopPicture, coreSays, crop, difference, pagePath, pageUrl, readPng,
} from './helpers.mjs';

const QUIET = DESIGN.statementInterval; // ms between two statements

// How dark a picture is: all its pixels' ink, added up.
const darknessOf = (picture) => picture.data.reduce((sum, v, i) => (i % 4 === 3 ? sum : sum + 255 - v), 0);

// The instruction's darkness as Chromium draws it, measured in a browser of
// its own the first time it is asked for, whichever engine's test asks.
let chromiumDarkness;
function instructionDarknessInChromium() {
  chromiumDarkness ??= (async () => {
    const browser = await engines.Chromium();
    try {
      const page = await browser.open();
      await load(page, pageUrl);
      return darknessOf(await page.shot('#Label1'));
    } finally {
      await browser.close();
    }
  })();
  return chromiumDarkness;
}

// The one file on a web server that notes every request it is sent.
let server, serverUrl;
before(async () => {
  const html = readFileSync(pagePath);
  server = createServer((request, response) => {
    server.requests.push(request.url);
    response.writeHead(request.url === '/morvane.html' ? 200 : 404, { 'content-type': 'text/html; charset=utf-8' });
    response.end(request.url === '/morvane.html' ? html : '');
  });
  server.requests = [];
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  serverUrl = `http://127.0.0.1:${server.address().port}/morvane.html`;
});
after(() => server?.close());

// A browser and a page in it, opened before a block's tests and closed
// after them.
function withPage(launch, options, use) {
  let browser, page;
  before(async () => {
    browser = await launch(options);
    page = await browser.open();
    use(page);
  });
  after(async () => {
    await page?.close();
    await browser?.close();
  });
}

async function assertShows(page, keys, ratio = 1) {
  const canvas = await canvasPixels(page);
  const expected = crop(coreAfter(keys, ratio), canvas.width, canvas.height);
  assert.equal(difference(canvas, expected), null, `the canvas is not the picture of "${keys}"`);
}

// What the live region says and the canvas's description; a no-break space
// at the end of the first, which no voice reads, marks the same words said
// again.
const spoken = (page) => page.evaluate(() => [document.getElementById('status').textContent.trim(),
  document.getElementById('Picture1').getAttribute('aria-description')]);

// After each row's keys, the live region's statement and the canvas's
// description are the row's, and what the desktop program's core says for
// all the keys so far: once the statement has gone out, they are compared.
async function checkStatements(page, language) {
  let typed = '';
  for (const keys of STATEMENTS[language]) {
    await page.press(keys);
    typed += keys;
    const { statement, shown } = coreSays(language, typed);
    await waitIn(page, (said) => document.getElementById('status').textContent.trim() === said
      && document.getElementById('Picture1').getAttribute('aria-description') !== null, statement).catch(() => {});
    assert.deepEqual(await spoken(page), [statement, shown], `after ${typed}`);
  }
}

// Full screen from its button: the panel fills the screen, the canvas drawn
// afresh at its new size and exact on screen, keys go on working, and
// Escape leaves with the trail kept.
async function checkFullScreen(page, ratio) {
  await load(page, pageUrl);
  await page.press('6663');
  await page.click(...await page.evaluate(() => {
    const box = document.getElementById('full-screen').getBoundingClientRect();
    return [box.left + box.width / 2, box.top + box.height / 2];
  }));
  // Until the panel fills the screen and is laid out for it: WebKit tells of
  // full screen while its window still has the size it had, and grows it
  // to the screen only then.
  let seen;
  for (const end = Date.now() + 10000; ; await sleep(50)) {
    seen = await page.evaluate(() => {
      const box = (id) => document.getElementById(id).getBoundingClientRect();
      const panel = box('Form1'), canvas = box('Picture1');
      return { full: document.fullscreenElement?.id === 'Form1' && innerWidth === screen.width && innerHeight === screen.height,
        pixels: document.getElementById('Picture1').width,
        zoom: Math.min(innerWidth / 417, innerHeight / 298, 8 / devicePixelRatio), screen: [innerWidth, innerHeight],
        panel: [panel.width, panel.height], canvas: [canvas.left, canvas.width, canvas.height] };
    });
    if (seen.full && seen.pixels === Math.round(401 * seen.zoom * ratio)) break;
    assert.ok(Date.now() < end, `not laid out for full screen: ${JSON.stringify(seen)}`);
  }
  const { zoom, screen: [width, height] } = seen;
  assert.ok(Math.abs(seen.panel[0] - width) < 1 && Math.abs(seen.panel[1] - height) < 1, `the panel is ${seen.panel}`);
  const [left, canvasWidth, canvasHeight] = seen.canvas;
  assert.ok(Math.abs(canvasWidth - 401 * zoom) <= 1 / ratio && Math.abs(canvasHeight - 177 * zoom) <= 1 / ratio,
    `the canvas is ${canvasWidth} x ${canvasHeight} at ${zoom}`);
  // Centred: the panel's left edge as far from the screen's as its right.
  const panelLeft = left - 8 * zoom;
  assert.ok(Math.abs(panelLeft - (width - panelLeft - 417 * zoom)) <= 1, `the panel's left edge at ${panelLeft}`);
  await assertShows(page, '6663', zoom * ratio);
  const [shownWidth, shownHeight] = [Math.floor(401 * zoom * ratio), Math.floor(177 * zoom * ratio)];
  assert.equal(difference(crop(await page.shot('#Picture1'), shownWidth, shownHeight),
    crop(coreAfter('6663', zoom * ratio), shownWidth, shownHeight)), null, 'the screen does not show the canvas pixel for pixel');
  await page.press('9');
  await page.press(['Escape']);
  await waitIn(page, () => !document.fullscreenElement
    && document.getElementById('Picture1').width === Math.round(401 * devicePixelRatio));
  await assertShows(page, '66639', ratio);
  assertNoErrors(page);
}

// The page around a core cut short, as a damaged download would leave it,
// and with a script that does nothing, as the page is until its core has
// started.
const OTHER_PAGES = {
  damaged: () => ({ core: readFileSync(join(dirname(pagePath), 'morvane_core.wasm')).subarray(0, 1000) }),
  idle: () => ({ script: Buffer.from("'use strict';\n") }),
};
const otherPage = (name) => pathToFileURL(buildPage(name, OTHER_PAGES[name]())).href;

function assertNoErrors(page) {
  if (page.errors) assert.deepEqual(page.errors, []);
}

for (const [name, launch] of Object.entries(engines)) {
  describe(name, () => {
    let page;
    withPage(launch, {}, (opened) => { page = opened; });

    test('it starts with one circle in the middle, the panel on the grid, the canvas in its place', async () => {
      await load(page, pageUrl);
      await assertShows(page, '');
      const boxes = await page.evaluate(() => {
        const box = (id) => document.getElementById(id).getBoundingClientRect();
        const panel = box('Form1'), canvas = box('Picture1');
        return { panel: [panel.left, panel.top], canvas: [canvas.left - panel.left, canvas.top - panel.top, canvas.width, canvas.height] };
      });
      assert.deepEqual(boxes.canvas, [CANVAS.x, CANVAS.y, CANVAS.width, CANVAS.height]);
      for (const v of boxes.panel) assert.equal(v % 4, 0, `the panel at ${boxes.panel} is off the grid`);
      assert.deepEqual([...colours(await canvasPixels(page))].sort(), ['0,0,0', '255,0,0', '255,255,128']);
      // And what the screen shows is the canvas, pixel for pixel.
      assert.equal(difference(await page.shot('#Picture1'), coreAfter('', 1)), null);
      assertNoErrors(page);
    });

    test('the canvas after a long run is the native core\'s picture, on screen too', async () => {
      await load(page, pageUrl);
      const keys = '6663332221117778889990' + '666999' + '5' + '4444111';
      await page.press(keys);
      await assertShows(page, keys);
      assert.equal(difference(await page.shot('#Picture1'), coreAfter(keys, 1)), null);
    });

    test('keys that are not commands do nothing; a digit typed with Shift acts; keys composing for an input method do not', async () => {
      await load(page, pageUrl);
      await page.press(['a', 'Z', ' ', 'Enter', 'ArrowRight', 'ArrowUp', 'Tab', 'Escape', '-', '/']);
      // A full-width six, an Arabic-Indic six, and keys an input method is
      // composing, sent as a browser sends them.
      await page.evaluate(() => {
        for (const init of [{ key: '６' }, { key: '٦' }, { key: '6', isComposing: true },
          { key: 'Process', keyCode: 229 }, { key: '6', keyCode: 229 }]) {
          document.activeElement.dispatchEvent(new KeyboardEvent('keydown', { bubbles: true, cancelable: true, ...init }));
        }
      });
      await assertShows(page, '');
      // A French keyboard types its digits with Shift.
      await page.evaluate(() => document.activeElement.dispatchEvent(new KeyboardEvent('keydown',
        { bubbles: true, cancelable: true, key: '6', code: 'Digit6', shiftKey: true })));
      await assertShows(page, '6');
    });

    test('the panel\'s elements in their boxes and colours, the instruction in its face and fitting, the keypad laid out', async () => {
      await load(page, pageUrl);
      const seen = await page.evaluate(() => {
        const box = (element) => element.getBoundingClientRect();
        const panel = box(document.getElementById('Form1'));
        const inPanel = (id) => {
          const b = box(document.getElementById(id));
          return [b.left - panel.left, b.top - panel.top, b.width, b.height];
        };
        const label = document.getElementById('Label1'), style = getComputedStyle(label);
        const range = document.createRange();
        range.selectNodeContents(label);
        const text = range.getBoundingClientRect(), labelBox = box(label);
        const keys = [...document.querySelectorAll('#keypad button')].map((button) => {
          const b = box(button);
          return [button.textContent, Math.round(b.left), Math.round(b.top), b.width, b.height];
        });
        return {
          panel: [panel.width, panel.height], boxes: ['Image2', 'Picture1', 'Label1', 'Image1'].map(inPanel),
          colours: [getComputedStyle(document.getElementById('Form1')).backgroundColor, style.backgroundColor],
          label: [style.fontWeight, style.fontSize, style.fontFamily.replace(/"/g, '').split(', ').slice(0, 3).join(', ')],
          fits: text.left >= labelBox.left && text.right <= labelBox.right && text.top >= labelBox.top
            && text.bottom <= labelBox.bottom,
          centred: Math.abs((text.left - labelBox.left) - (labelBox.right - text.right)) <= 1,
          keys, keypadBelow: box(document.getElementById('keypad')).top >= panel.bottom,
        };
      });
      assert.deepEqual(seen.panel, [417, 298]);
      assert.deepEqual(seen.boxes, [[8, 8, 401, 65], [8, 80, 401, 177], [8, 264, 121, 25], [136, 264, 277, 26]]);
      assert.deepEqual(seen.colours, ['rgb(192, 255, 192)', 'rgb(255, 255, 128)']);
      assert.deepEqual(seen.label, ['700', '19px', 'ＭＳ Ｐゴシック, MS PGothic, IPAPGothic']);
      // The same as the design file says, which the desktop window is held to too.
      assert.deepEqual(seen.panel, [DESIGN.window.width, DESIGN.window.height]);
      assert.deepEqual(seen.boxes, ['Image2', 'Picture1', 'Label1', 'Image1'].map((name) => DESIGN.elements[name]));
      assert.deepEqual(seen.colours, [DESIGN.window.colour, DESIGN.label.background].map((c) => `rgb(${c.join(', ')})`));
      assert.deepEqual(seen.label.slice(1), [`${DESIGN.label.pixelSize}px`, DESIGN.label.fonts.slice(0, 3).join(', ')]);
      assert.ok(seen.fits, 'the instruction runs out of its box');
      assert.ok(seen.centred, 'the instruction is not centred');
      // 7 8 9 across the top, 5 between 4 and 6, 0 at the bottom; all large enough to touch.
      const key = Object.fromEntries(seen.keys.map(([name, ...rest]) => [name, rest]));
      assert.deepEqual(seen.keys.map(([name]) => name), ['7', '8', '9', '4', '5', '6', '1', '2', '3', '0']);
      for (const [name, [, , width, height]] of Object.entries(key)) assert.ok(width >= 44 && height >= 44, `${name}: ${width} x ${height}`);
      assert.ok(key[7][1] === key[9][1] && key[7][0] < key[8][0] && key[8][0] < key[9][0]);
      assert.ok(key[7][1] < key[4][1] && key[4][1] < key[1][1] && key[1][1] < key[0][1]);
      assert.ok(key[4][0] < key[5][0] && key[5][0] < key[6][0]);
      assert.ok(seen.keypadBelow, 'the keypad is not below the panel');
    });

    test('the panel holds the focus from the start and after a click beside it, and keys act wherever the focus is', async () => {
      await load(page, pageUrl);
      const focused = () => page.evaluate(() => document.activeElement.id);
      assert.equal(await focused(), 'Form1');
      await page.click(4, 300); // beside the panel
      assert.equal(await focused(), 'Form1');
      await page.evaluate(() => document.querySelector('#keypad button[data-key="8"]').focus());
      await page.press('6');
      await page.evaluate(() => document.activeElement.blur());
      await page.press('6');
      const canvas = await page.evaluate(() => {
        const box = document.getElementById('Picture1').getBoundingClientRect();
        return [box.left + 20, box.top + 20];
      });
      await page.click(...canvas);
      await page.press('3');
      await assertShows(page, '663');
      // The pictures are the page's own, decoded.
      assert.deepEqual(await page.evaluate(() => ['Image2', 'Image1'].map((id) => {
        const image = document.getElementById(id);
        return [image.complete, image.naturalWidth, image.currentSrc.startsWith('data:image/gif;base64,')];
      })), [[true, 401, true], [true, 277, true]]);
    });

    test('a digit with Ctrl, Alt or Meta held is the browser\'s shortcut and does nothing here', async () => {
      await load(page, pageUrl);
      for (const held of [['Control'], ['Alt'], ['Meta'], ['Control', 'Alt']]) await page.press('650', held);
      await page.press('6');
      await assertShows(page, '6');
    });

    test('full screen fills the screen with the panel, exact, and Escape leaves', () => checkFullScreen(page, 1));

    test('Save picture downloads morvane.png drawn afresh at twice the size, and Save as SVG the desktop\'s drawing', {
      skip: name === 'WebKitGTK' && 'WebKitGTK\'s driver takes no downloads',
    }, async () => {
      await load(page, pageUrl);
      await page.press('0666333');
      const png = await page.saved('#save');
      assert.equal(png.name, 'morvane.png');
      assert.equal(difference(readPng(png.bytes), coreAfter('0666333', 2)), null);
      const svg = await page.saved('#save-svg');
      assert.equal(svg.name, 'morvane.svg');
      assert.equal(svg.bytes.toString(), coreDrawing('0666333'));
      assertNoErrors(page);
    });

    test('the engine\'s own accessibility code names the panel, the canvas, the instruction and the keys', async () => {
      await load(page, pageUrl);
      for (const [role, named] of [['application', 'Morvane'], ['heading', 'Morvane'], ['img', 'Drawing'],
        ['img', 'Press 0 to 9'], ['img', 'by the Morvane developers'], ['group', 'Keys'], ['button', '6'],
        ['group', 'Picture'], ['button', 'Save picture'], ['group', 'Lesson'], ['button', 'Open lesson'],
        ['button', 'Save animation']]) {
        assert.equal(await page.named(role, named), 1, `${role} "${named}"`);
      }
    });

    test('the instruction is black on its yellow and as heavy as in Chromium, and the keypad\'s keys look alike in every engine', async (t) => {
      await load(page, pageUrl);
      const label = await page.shot('#Label1');
      const at = (picture, x, y) => [...picture.data.subarray((y * picture.width + x) * 4, (y * picture.width + x) * 4 + 3)];
      assert.deepEqual(at(label, 1, 1), [255, 255, 128]);
      let darkest = 255 * 3;
      for (let i = 0; i < label.data.length; i += 4) darkest = Math.min(darkest, label.data[i] + label.data[i + 1] + label.data[i + 2]);
      assert.equal(darkest, 0, 'no black text in the instruction');
      // As heavy as Chromium draws it, by the darkness of all its pixels:
      // Firefox made up the bold lighter (7 %).
      if (name === 'WebKitGTK') t.diagnostic('not held to Chromium\'s weight: WebKitGTK draws every text lighter, its regular face too');
      else if (name !== 'Chromium') {
        const [darkness, inChromium] = [darknessOf(label), await instructionDarknessInChromium()];
        assert.ok(Math.abs(darkness / inChromium - 1) < 0.03, `the instruction's darkness ${darkness}, in Chromium ${inChromium}`);
      }
      // A key's face and its border, in the page's colours, not the engine's.
      const key = await page.shot('#keypad button[data-key="5"]');
      assert.deepEqual(at(key, 4, Math.floor(key.height / 2)), [0xe9, 0xe9, 0xed]);
      const edge = [0, 1, 2].map((x) => at(key, x, Math.floor(key.height / 2)).join());
      assert.ok(edge.includes([0x8f, 0x8f, 0x9d].join()), `no border of the page's colour in ${edge.join(' | ')}`);
    });

    test('from a web server it asks for nothing but itself, works, after a reload too, and can connect nowhere', async () => {
      server.requests = [];
      await load(page, serverUrl);
      await page.press('66');
      await assertShows(page, '66');
      await load(page, serverUrl);
      await page.press('3');
      await assertShows(page, '3');
      assert.deepEqual(server.requests, ['/morvane.html', '/morvane.html']);
      assertNoErrors(page);
      // Its policy refuses any connection, which the engine notes as an
      // error of its own, naming the policy's rule (left out of the page's
      // once noted; Firefox notes it after the fetch has failed).
      assert.equal(await page.evaluate(() => fetch('/anything').then(() => 'fetched', () => 'refused')), 'refused');
      assert.deepEqual(server.requests, ['/morvane.html', '/morvane.html']);
      for (const end = Date.now() + 10000; page.errors && !page.errors.some((error) => error.includes('connect-src')); await sleep(50))
        assert.ok(Date.now() < end, `the refusal was not noted: ${page.errors.join(' | ')}`);
      page.errors?.splice(0);
    });

    for (const [what, keys] of Object.entries(SEQUENCES)) {
      test(`keys: ${what}`, async () => {
        await load(page, pageUrl);
        await page.press(keys);
        await assertShows(page, keys);
        assertNoErrors(page);
      });
    }

    test('"/" and "\'" do nothing, and the digits after them still act', async () => {
      await load(page, pageUrl);
      await page.press("6/6'6");
      await assertShows(page, '666');
    });

    test('after each key the live region says what happened, the change first, as the desktop program does', async () => {
      await load(page, pageUrl);
      assert.equal((await spoken(page))[1], coreSays('en', '').shown);
      await checkStatements(page, 'en');
      // Keys that do nothing say nothing new: the next word out is D's, which
      // says everything the canvas shows, as the desktop program's D does.
      const last = await spoken(page);
      await page.evaluate(() => {
        window.said = [];
        new MutationObserver(() => window.said.push(document.getElementById('status').textContent.trim()))
          .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
      });
      await page.press(['a', 'ArrowLeft']);
      await page.press('6', ['Control']);
      await page.press('d');
      await waitIn(page, () => document.getElementById('status').textContent.trim()
        === document.getElementById('Picture1').getAttribute('aria-description'));
      const said = await page.evaluate(() => window.said.filter((words) => words !== ''));
      assert.deepEqual([...new Set(said)], [last[1]], 'a key that does nothing said something');
    });

    test('a storm of keys faster than frames ends in the picture of all of them', async () => {
      await load(page, pageUrl);
      let seed = 17;
      const random = (n) => { seed = (seed * 1103515245 + 12345) % 2147483648; return seed % n; };
      const keys = Array.from({ length: 5000 }, () => '0123456789ax'[random(12)]).join('');
      await page.evaluate((keys) => {
        for (const key of keys) document.body.dispatchEvent(new KeyboardEvent('keydown', { key, bubbles: true }));
      }, keys);
      await assertShows(page, keys.replace(/[^0-9]/g, ''));
    });

    // Where the figure is, as D says it, once three repeat intervals have
    // passed on the page's own clock: its timers run in the order they are
    // due, so a repeat still going would have stepped meanwhile.
    const stepsRight = async () => {
      await page.evaluate((ms) => new Promise((done) => setTimeout(done, ms)), 3 * DESIGN.keyRepeat.interval);
      await page.press('d');
      await waitIn(page, () => document.getElementById('status').textContent.trim()
        === document.getElementById('Picture1').getAttribute('aria-description'));
      return page.evaluate(() => Number(/(\d+) right/.exec(document.getElementById('status').textContent)?.[1] ?? 0));
    };
    const keySix = () => page.evaluate(() => {
      const box = document.querySelector('#keypad button[data-key="6"]').getBoundingClientRect();
      return [box.left + box.width / 2, box.top + box.height / 2];
    });

    for (const by of ['mouse', 'finger']) {
      const hold = by === 'mouse' ? 'hold' : 'touch';
      const skip = name === 'WebKitGTK' && by === 'finger' && 'WebKitGTK\'s driver has no touch';
      test(`a key of the on-screen keypad held by the ${by} repeats until let go, or until the ${by} leaves it`, { skip }, async () => {
        await load(page, pageUrl);
        const [x, y] = await keySix();
        // A press, 500 ms before the repeat, then one each 50 ms. How long
        // the driver really held it is measured: at most this long, and a
        // busy machine runs the page's timers late, never early.
        const mostSteps = (ms) => 1 + Math.max(0, Math.floor((ms - 500) / 50)) + 2;
        let start = Date.now();
        await page[hold](x, y, 1000);
        const heldFor = Date.now() - start;
        const held = await stepsRight();
        assert.ok(held >= 2 && held <= mostSteps(heldFor), `${held} steps in ${heldFor} ms`);
        assert.equal(await stepsRight(), held, 'it went on after it was let go');
        await assertShows(page, '6'.repeat(held));
        // Slid off 700 ms in and held for as long again beside it (the
        // finger held on to the key in Firefox: 19 steps). It left at most
        // the driver's delay later than asked.
        await load(page, pageUrl);
        start = Date.now();
        await page[hold](x, y, 1400, 700);
        const late = Date.now() - start - 1400;
        const left = await stepsRight();
        assert.ok(left >= 1 && left <= mostSteps(700 + late),
          `${left} steps in ${700 + late} ms: the repeat went on after the ${by} left`);
      });
    }

    test('Ctrl+Z undoes and Ctrl+Shift+Z and Ctrl+Y redo, to the pixel; the buttons say when there is nothing to do', async () => {
      await load(page, pageUrl);
      const buttons = () => page.evaluate(() => ['undo', 'redo'].map((id) => document.getElementById(id).disabled));
      assert.deepEqual(await buttons(), [true, true]);
      await page.press('66650');
      assert.deepEqual(await buttons(), [false, true]);
      await page.press('zz', ['Control']);
      await assertShows(page, '666');
      await waitIn(page, (said) => document.getElementById('status').textContent.trim() === said, coreSays('en', '66650uu').statement);
      assert.deepEqual(await buttons(), [false, false]);
      await page.press('Z', ['Control', 'Shift']);
      await page.press('y', ['Control']);
      await assertShows(page, '66650');
      assert.deepEqual(await buttons(), [false, true]);
      // The buttons do the same; a key that changes the canvas drops the redo.
      const click = async (id) => page.click(...await page.evaluate((id) => {
        const box = document.getElementById(id).getBoundingClientRect();
        return [box.left + box.width / 2, box.top + box.height / 2];
      }, id));
      await click('undo');
      await click('undo');
      await assertShows(page, '666');
      await click('redo');
      await assertShows(page, '6665');
      await page.press('8');
      await assertShows(page, '66658');
      assert.deepEqual(await buttons(), [false, true]);
      await page.press('y', ['Control']);
      await waitIn(page, (said) => document.getElementById('status').textContent.trim() === said, coreSays('en', '66650uurruur8r').statement);
      assertNoErrors(page);
    });

    // A page opened afresh at this fragment, not moved to it in place.
    let opened = 0;
    const freshAt = (fragment) => `${pageUrl}?${++opened}${fragment}`;
    const notice = () => page.evaluate(() => {
      const shown = document.getElementById('notice');
      return shown.hidden ? '' : shown.textContent;
    });

    test('a link opens its lesson as if typed, every step undoable, and the address follows the keys', async () => {
      await load(page, freshAt('#keys=06x10-3x4'));
      const keys = '0' + '6'.repeat(10) + '3333';
      await assertShows(page, keys);
      assert.equal(await notice(), '');
      const entries = await page.evaluate(() => history.length);
      await page.press('44');
      await waitIn(page, () => location.hash === '#keys=06x10-3x4-44');
      assert.equal(await page.evaluate(() => history.length), entries, 'a key made an entry in the history');
      await page.press('zzz', ['Control']);
      await assertShows(page, keys.slice(0, -1));
      await waitIn(page, () => location.hash === '#keys=06x10-333');
      // Plain digits, and a link put in the address of the open page.
      await page.evaluate(() => { location.hash = '#keys=0666333'; });
      await waitIn(page, () => document.getElementById('undo').disabled === false
        && document.getElementById('status').textContent.startsWith('Square, 6 right, 3 down.'));
      await assertShows(page, '0666333');
      // Undone to the start, the address holds no lesson.
      await page.press('zzzzzzz', ['Control']);
      await waitIn(page, () => location.hash === '');
      assertNoErrors(page);
    });

    test('a link that is not a lesson opens the start picture, with one line seen and heard', async () => {
      for (const fragment of ['#keys=66a6', '#top', '#keys=6x0', '#keys=6x99999999999']) {
        await load(page, freshAt(fragment));
        await assertShows(page, '');
        const said = 'The link\'s lesson cannot be read: starting afresh.';
        assert.equal(await notice(), said, fragment);
        await waitIn(page, (said) => document.getElementById('status').textContent.trim() === said, said);
      }
      assertNoErrors(page);
    });

    // A file dropped on the page, as a file manager drops one.
    const drop = (bytes, name = 'lesson.morvane') => page.evaluate(([bytes, name]) => {
      const files = new DataTransfer();
      files.items.add(new File([new Uint8Array(bytes)], name));
      document.getElementById('Picture1').dispatchEvent(new DragEvent('drop', { bubbles: true, cancelable: true, dataTransfer: files }));
    }, [[...bytes], name]);

    test('a lesson file dropped on the page opens; one that is not a lesson is refused and the lesson stays', async () => {
      await load(page, pageUrl);
      await page.press('999');
      await waitIn(page, () => location.hash === '#keys=999');
      const good = Buffer.from('Morvane lesson 1\r\n0777 111\n');
      const refused = [
        ['truncated', good.subarray(0, 10), 'The file\'s first line is not "Morvane lesson 1".'],
        ['binary', Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0xff]), 'The file is not UTF-8 text.'],
        ['over the limit', Buffer.concat([good, Buffer.alloc(1 << 20, '6')]), 'The file is over 1 MiB: too large for a lesson.'],
        ['other digits', Buffer.from('Morvane lesson 1\n６６６\n'), 'The file holds something other than digits after its first line.'],
        ['empty', Buffer.alloc(0), 'The file is empty: it is not a lesson.'],
      ];
      for (const [what, bytes, said] of refused) {
        await drop(bytes);
        await waitIn(page, (said) => document.getElementById('notice').textContent === said, said);
        await waitIn(page, (said) => document.getElementById('status').textContent.trim() === said, said);
        await assertShows(page, '999');
        assert.equal(await page.evaluate(() => location.hash), '#keys=999', what);
      }
      await drop(good);
      await waitIn(page, () => document.getElementById('notice').hidden
        && document.getElementById('status').textContent.startsWith('Square, 6 left.'));
      await assertShows(page, '0777111');
      await page.press('z', ['Control']);
      await assertShows(page, '077711');
      assertNoErrors(page);
    });

    test('a link to a lesson file to the desktop program\'s command line gives the same picture; Save animation, the core\'s GIF', {
      skip: name === 'WebKitGTK' && 'WebKitGTK\'s driver takes no downloads',
    }, async () => {
      await load(page, freshAt('#keys=06x4-8885'));
      const lesson = await page.saved('#save-lesson');
      assert.equal(lesson.name, 'lesson.morvane');
      assert.equal(lesson.bytes.toString(), 'Morvane lesson 1\n066668885\n');
      const picture = await page.saved('#save');
      assert.equal(difference(readPng(desktopPicture(lesson.bytes, 2)), readPng(picture.bytes)), null);
      const gif = await page.saved('#save-animation');
      assert.equal(gif.name, 'morvane.gif');
      assert.ok(gif.bytes.equals(coreAnimation('066668885', 2)), 'the page\'s GIF is not the core\'s');
      assertNoErrors(page);
    });

    test('R replays the lesson from the start; a digit, Escape, a click or R again stops it, leaving the lesson whole', async () => {
      const keys = '0666333999888444';
      await load(page, freshAt(`#keys=${keys}`));
      const pressed = () => page.evaluate(() => document.getElementById('replay').getAttribute('aria-pressed'));
      const canvasMiddle = () => page.evaluate(() => {
        const box = document.getElementById('Picture1').getBoundingClientRect();
        return [box.left + 20, box.top + 20];
      });
      // Lists of keys ('Escape' the key, not its letters); had the letter
      // stopped it, the digit after it would move the figure.
      for (const stop of [['6'], ['Escape'], 'click', ['r'], ['a', '6']]) {
        await page.press('r');
        // At the slowest pace, so that on a busy machine the replay cannot
        // end on its own before the key that stops it arrives.
        await page.press(['ArrowDown', 'ArrowDown', 'ArrowDown']);
        assert.equal(await pressed(), 'true');
        // Drawn again from the start: part-way, not the whole lesson.
        const canvas = await canvasPixels(page);
        assert.notEqual(difference(canvas, crop(coreAfter(keys), canvas.width, canvas.height)), null, 'not drawn again');
        if (stop === 'click') await page.click(...await canvasMiddle());
        else await page.press(stop);
        assert.equal(await pressed(), 'false', String(stop));
        await assertShows(page, keys);
        await waitIn(page, (said) => document.getElementById('status').textContent.trim() === said, coreSays('en', `${keys}px`).statement);
      }
      // An undo during a replay stops it first, and its time with it.
      await page.press('r');
      await page.press(['ArrowDown', 'ArrowDown', 'ArrowDown']);
      await page.press('z', ['Control']);
      assert.equal(await pressed(), 'false', 'an undo');
      await assertShows(page, keys.slice(0, -1));
      await page.press('y', ['Control']);
      await assertShows(page, keys);
      // Played to its end, at the fastest pace, and said on the way.
      await page.press('r');
      await page.press(['ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp', 'ArrowUp']);
      await waitIn(page, () => document.getElementById('replay').getAttribute('aria-pressed') === 'false');
      await assertShows(page, keys);
      await page.press('z', ['Control']);
      await assertShows(page, keys.slice(0, -1));
      assertNoErrors(page);
    });

    test('the on-screen keypad moves the figure', async () => {
      await load(page, pageUrl);
      for (const key of '669') {
        const [x, y] = await page.evaluate((key) => {
          const box = document.querySelector(`#keypad button[data-key="${key}"]`).getBoundingClientRect();
          return [box.left + box.width / 2, box.top + box.height / 2];
        }, key);
        await page.click(x, y);
      }
      await assertShows(page, '669');
    });
  });

  describe(`${name}, when the core fails`, () => {
    const unchangeable = name === 'WebKitGTK' && 'WebKitGTK\'s driver cannot change the core before the page runs';
    let browser;
    before(async () => { browser = await launch(); });
    after(async () => { await browser?.close(); });

    // The failure in the canvas's box, on the canvas's background, in black.
    async function failureShown(page, said) {
      await waitIn(page, () => !!document.getElementById('failure'));
      const shown = await page.evaluate(() => {
        const failure = document.getElementById('failure'), style = getComputedStyle(failure);
        const panel = document.getElementById('Form1').getBoundingClientRect(), box = failure.getBoundingClientRect();
        return { text: failure.textContent, role: failure.getAttribute('role'), canvas: !!document.getElementById('Picture1'),
          box: [box.left - panel.left, box.top - panel.top, box.width, box.height], colours: [style.color, style.backgroundColor] };
      });
      assert.match(shown.text, said);
      assert.deepEqual(shown, { text: shown.text, role: 'alert', canvas: false, box: [8, 80, 401, 177],
        colours: ['rgb(0, 0, 0)', 'rgb(255, 255, 128)'] });
    }

    test('a damaged core is a readable message where the canvas would be', async () => {
      const page = await browser.open();
      await page.goto(otherPage('damaged'));
      await failureShown(page, /^Morvane cannot start in this browser: \S/);
      await page.close();
    });

    test('until the core has drawn, the canvas is already in its colour', async () => {
      const page = await browser.open();
      await page.goto(otherPage('idle'));
      assert.deepEqual([...colours(await page.shot('#Picture1'))], [BACKGROUND.join()]);
      await page.close();
    });

    test('a core that cannot start is a readable message where the canvas would be', { skip: unchangeable }, async () => {
      const page = await browser.open(() => {
        WebAssembly.instantiateStreaming = () => Promise.reject(new Error('no WebAssembly here'));
      });
      await page.goto(pageUrl);
      await failureShown(page, /^Morvane cannot start in this browser: no WebAssembly here$/);
      await page.close();
    });

    test('a core that fails on a key is a readable message, not a canvas that stopped', { skip: unchangeable }, async () => {
      const page = await browser.open(() => {
        const instantiate = WebAssembly.instantiateStreaming;
        WebAssembly.instantiateStreaming = async (...args) => {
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
      await load(page, pageUrl);
      await page.press('63');
      await failureShown(page, /^Morvane stopped: unreachable$/);
      assert.equal(page.errors.length, 1, 'one error, the one that stopped the core');
      assert.match(page.errors[0], /unreachable/);
      await page.close();
    });
  });

  describe(`${name}, in Japanese`, () => {
    let page;
    withPage(launch, { language: 'ja' }, (opened) => { page = opened; });

    test('the statements are the desktop program\'s Japanese ones, and the names Japanese', async () => {
      await load(page, pageUrl);
      assert.deepEqual(await page.evaluate(() => [navigator.language.slice(0, 2),
        document.getElementById('Picture1').getAttribute('aria-label'),
        document.getElementById('Label1').getAttribute('aria-label'), document.documentElement.lang,
        document.getElementById('status').lang, document.querySelector('#Label1 span').textContent]),
      ['ja', '描画', '0から9を押そう', 'ja', 'ja', coreSays('ja', '').instruction]);
      assert.equal((await spoken(page))[1], coreSays('ja', '').shown);
      await checkStatements(page, 'ja');
      assert.deepEqual(await page.evaluate(() => ['history', 'undo', 'redo'].map((id) => {
        const element = document.getElementById(id);
        return element.getAttribute('aria-label') ?? element.textContent;
      })), ['元に戻す・やり直す', '元に戻す', 'やり直す']);
      await page.press('z', ['Control']);
      await waitIn(page, (said) => document.getElementById('status').textContent.trim() === said, coreSays('ja', `${STATEMENTS.ja.join('')}u`).statement);
    });
  });

  // Whole-number scales in WebKitGTK only: GTK on X11 has no fractional one.
  for (const ratio of [1.25, 1.5, 2, 3]) {
    const skip = name === 'WebKitGTK' && !Number.isInteger(ratio) && 'GTK on X11 has no fractional screen scale';
    describe(`${name}, on a screen at ${ratio * 100} %`, { skip }, () => {
      let page;
      withPage(launch, { ratio }, (opened) => { page = opened; });

      test('the canvas is drawn in device pixels, exactly as the core draws it at that ratio, and the pictures at 2 x', async () => {
        await load(page, pageUrl);
        assert.equal(await page.evaluate(() => devicePixelRatio), ratio);
        // Above 1, the pictures in their 2 x versions.
        assert.deepEqual(await page.evaluate(() => ['Image2', 'Image1'].map((id) => {
          const image = document.getElementById(id);
          return image.complete && image.currentSrc === image.srcset.split(' ')[0];
        })), [true, true]);
        const keys = '6663332225550';
        await page.press(keys);
        const canvas = await canvasPixels(page);
        assert.deepEqual([canvas.width, canvas.height], [Math.round(401 * ratio), Math.round(177 * ratio)]);
        await assertShows(page, keys, ratio);
        // And on screen, pixel for pixel, not stretched by a zoom; a last
        // column or row that the canvas covers only in part is left out.
        const [width, height] = [Math.floor(401 * ratio), Math.floor(177 * ratio)];
        assert.equal(difference(crop(await page.shot('#Picture1'), width, height), crop(coreAfter(keys, ratio), width, height)),
          null, 'the screen does not show the canvas pixel for pixel');
      });

      if (ratio === 2) {
        test('full screen fills the screen with the panel, exact, and Escape leaves', {
          skip: name === 'Chromium' && 'Playwright emulates the ratio, which resamples a canvas off the grid of CSS pixels '
            + '(picture.test.mjs has it on a screen of that scale)',
        }, () => checkFullScreen(page, ratio));
      }
    });
  }
}
