// The page as it looks: the window's panel, its elements and their boxes,
// the instruction's font, the pictures and the on-screen keypad.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { DESIGN, canvasPixels, coreAfter, crop, difference, launch, openPage, pageUrl, type } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const boxes = {
  Image2: { x: 8, y: 8, width: 401, height: 65 },
  Picture1: { x: 8, y: 80, width: 401, height: 177 },
  Label1: { x: 8, y: 264, width: 121, height: 25 },
  Image1: { x: 136, y: 264, width: 277, height: 26 },
};

test('the panel is the window: its size, colour and elements, centred in the page', async () => {
  const page = await openPage(browser);
  assert.equal(await page.title(), 'Morvane');
  const panel = await page.locator('#Form1').boundingBox();
  assert.deepEqual([panel.width, panel.height], [417, 298]);
  const viewport = page.viewportSize();
  assert.ok(Math.abs(panel.x - (viewport.width - 417) / 2) <= 4, `panel at x = ${panel.x}`);
  for (const [id, box] of Object.entries(boxes)) {
    const found = await page.locator(`#${id}`).boundingBox();
    assert.deepEqual({ x: found.x - panel.x, y: found.y - panel.y, width: found.width, height: found.height }, box, id);
  }
  const style = await page.evaluate(() => ({
    panel: getComputedStyle(document.getElementById('Form1')).backgroundColor,
    label: getComputedStyle(document.getElementById('Label1')).backgroundColor,
  }));
  assert.equal(style.panel, 'rgb(192, 255, 192)');
  assert.equal(style.label, 'rgb(255, 255, 128)');
  assert.deepEqual(page.errors, []);
});

test('the panel stands on the grid of 4 CSS pixels nearest the page\'s centre, whatever the window\'s size', async () => {
  const page = await openPage(browser);
  // Sizes whose centred place is on a line of the grid, between two and
  // midway, and one too narrow for the panel, which is scaled to fit.
  for (const [width, height, x, y] of [[640, 720, 112, 112], [641, 701, 112, 104], [800, 749, 192, 128], [400, 300, 8, 8]]) {
    await page.setViewportSize({ width, height });
    const panel = await page.locator('#Form1').boundingBox();
    assert.deepEqual([panel.x, panel.y], [x, y], `in a ${width} x ${height} window`);
  }
});

test('in Japanese the instruction is the design\'s: its text, bold 19 px in a Japanese Gothic face, centred, and it fits', async () => {
  const page = await openPage(browser, { url: `${pageUrl}#lang=ja` });
  const label = await page.evaluate(() => {
    const element = document.getElementById('Label1');
    const style = getComputedStyle(element);
    const range = document.createRange();
    range.selectNodeContents(element);
    const text = range.getBoundingClientRect(), box = element.getBoundingClientRect();
    return {
      text: element.textContent, lang: element.firstElementChild.lang, weight: style.fontWeight, size: style.fontSize,
      align: style.textAlign, family: style.fontFamily,
      inside: text.left >= box.left && text.right <= box.right && text.top >= box.top && text.bottom <= box.bottom,
      centred: Math.abs((text.left - box.left) - (box.right - text.right)) <= 1,
    };
  });
  assert.equal(label.text, DESIGN.label.text);
  assert.equal(label.lang, 'ja');
  assert.equal(label.weight, '700');
  assert.equal(label.size, '19px');
  assert.ok(label.family.startsWith('"ＭＳ Ｐゴシック", "MS PGothic", IPAPGothic'), label.family);
  assert.ok(label.inside, 'the text runs out of its box');
  assert.ok(label.centred, 'the text is not centred');
  // The face the browser really drew it in.
  const cdp = await page.context().newCDPSession(page);
  const { root } = await cdp.send('DOM.getDocument');
  const { nodeId } = await cdp.send('DOM.querySelector', { nodeId: root.nodeId, selector: '#Label1 span' });
  await cdp.send('CSS.enable');
  const { fonts } = await cdp.send('CSS.getPlatformFontsForNode', { nodeId });
  assert.deepEqual(fonts.map((font) => font.familyName), ['IPAPGothic']);
});

test('the pictures are inside the page and decoded; the icon too', async () => {
  const page = await openPage(browser);
  const pictures = await page.evaluate(() => ['Image2', 'Image1'].map((id) => {
    const image = document.getElementById(id);
    return { id, complete: image.complete, width: image.naturalWidth, height: image.naturalHeight,
      inline: image.currentSrc.startsWith('data:image/gif;base64,'), alt: image.alt };
  }));
  assert.deepEqual(pictures, [
    { id: 'Image2', complete: true, width: 401, height: 65, inline: true, alt: 'Morvane' },
    { id: 'Image1', complete: true, width: 277, height: 26, inline: true, alt: 'by the Morvane developers' },
  ]);
  const icon = await page.evaluate(() => document.querySelector('link[rel=icon]').href);
  assert.ok(icon.startsWith('data:image/x-icon;base64,AAABAAEAICA'), 'the favicon is not the 32 x 32 icon');
});

test('at 200 % the pictures come in their 2 x versions', async () => {
  const page = await openPage(browser, { ratio: 2 });
  const chosen = await page.evaluate(() => ['Image2', 'Image1'].map((id) => {
    const image = document.getElementById(id);
    return image.currentSrc === image.srcset.split(' ')[0];
  }));
  assert.deepEqual(chosen, [true, true]);
});

test('the keypad: ten real buttons named by their digits, laid out as a numeric keypad, large enough to touch', async () => {
  const page = await openPage(browser);
  const buttons = page.getByRole('group', { name: 'Keys' }).getByRole('button');
  const names = await buttons.allTextContents();
  assert.deepEqual(names, ['7', '8', '9', '4', '5', '6', '1', '2', '3', '0']);
  const rows = new Map();
  for (const [i, name] of names.entries()) {
    const box = await buttons.nth(i).boundingBox();
    assert.ok(box.width >= 44 && box.height >= 44, `${name} is ${box.width} x ${box.height}`);
    assert.equal(await page.getByRole('button', { name, exact: true }).count(), 1);
    rows.set(name, box);
  }
  // 7 8 9 across the top, 0 at the bottom, 5 in the middle of 4 and 6.
  assert.ok(rows.get('7').y === rows.get('9').y && rows.get('7').x < rows.get('8').x && rows.get('8').x < rows.get('9').x);
  assert.ok(rows.get('7').y < rows.get('4').y && rows.get('4').y < rows.get('1').y && rows.get('1').y < rows.get('0').y);
  assert.ok(rows.get('4').x < rows.get('5').x && rows.get('5').x < rows.get('6').x);
  const keypad = await page.locator('#keypad').boundingBox(), panel = await page.locator('#Form1').boundingBox();
  assert.ok(keypad.y >= panel.y + panel.height, 'the keypad is not below the panel');
});

// Phones held upright, from 320 CSS pixels wide: the panel scaled down to
// the page's width less a margin, the canvas in the screen's own device
// pixels and exactly the core's picture at that ratio; nothing to scroll
// sideways and every button inside the screen, large enough to touch.
test('on a phone held upright the page fits its width: no sideways scrolling, the canvas exact, every button on screen', async () => {
  for (const [width, height, ratio, locale] of [[360, 740, 3], [320, 568, 2, 'ja-JP'], [412, 915, 2.625]]) {
    const context = await browser.newContext({
      viewport: { width, height }, deviceScaleFactor: ratio, hasTouch: true, isMobile: true, locale,
    });
    const page = await context.newPage();
    await page.goto(pageUrl);
    await page.waitForFunction(() => window.morvaneReady);
    await type(page, '0666333');
    const seen = await page.evaluate(() => {
      const canvas = document.getElementById('Picture1');
      const panel = document.getElementById('Form1').getBoundingClientRect();
      return {
        scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
        panel: [panel.left, panel.width],
        canvas: [canvas.width, canvas.height, canvas.getBoundingClientRect().width, canvas.getBoundingClientRect().height],
        // A button's box, and its text's, which may run out of it.
        buttons: [...document.querySelectorAll('button:not([hidden])')].map((b) => {
          const box = b.getBoundingClientRect(), range = document.createRange();
          range.selectNodeContents(b);
          const text = range.getBoundingClientRect();
          return [b.textContent, Math.min(box.left, text.left), Math.max(box.right, text.right), box.width, box.height];
        }),
      };
    });
    const where = `at ${width} x ${height}, ${ratio} x${locale ? `, ${locale}` : ''}`;
    assert.equal(seen.scrolls, false, `the page scrolls sideways ${where}`);
    assert.equal(seen.panel[0], 8, where);
    assert.ok(Math.abs(seen.panel[1] - (width - 16)) < 1, `the panel is ${seen.panel[1]} wide ${where}`);
    // The canvas's backing store holds the device pixels it covers.
    const [pixelsWide, pixelsHigh, cssWide, cssHigh] = seen.canvas;
    assert.ok(Math.abs(pixelsWide - cssWide * ratio) < 1 && Math.abs(pixelsHigh - cssHigh * ratio) < 1, `${seen.canvas} ${where}`);
    const zoom = (width - 16) / 417;
    const canvas = await canvasPixels(page);
    assert.equal(difference(canvas, crop(coreAfter('0666333', ratio * zoom), canvas.width, canvas.height)), null, where);
    for (const [name, left, right, w, h] of seen.buttons) {
      assert.ok(left >= 0 && right <= width, `${name} runs off the screen ${where}: ${left} to ${right}`);
      assert.ok(w >= 44 && h >= 44, `${name} is ${w} x ${h} ${where}`);
    }
    assert.deepEqual(page.errors ?? [], []);
    await context.close();
  }
});

// From a phone to a laptop, in every language: the commands beside the
// keypad where they fit, under it where they do not, every button's words
// inside it and on screen, and the instruction inside its box.
test('in every language, at any width from 320 to 720 CSS pixels, nothing scrolls sideways and every word is inside its box on screen', async () => {
  const context = await browser.newContext({ viewport: { width: 720, height: 800 } });
  const page = await context.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.morvaneReady);
  const languages = await page.evaluate(() => LANGUAGES);
  assert.ok(languages.length >= 12, languages);
  for (const language of languages) {
    await page.setViewportSize({ width: 720, height: 800 });
    await page.goto(`${pageUrl}#lang=${language}`);
    await page.reload();
    await page.waitForFunction(() => window.morvaneReady);
    assert.equal(await page.evaluate(() => document.documentElement.lang), language);
    for (let width = 320; width <= 720; width += 40) {
      await page.setViewportSize({ width, height: 800 });
      // Once the page has laid itself out for the new width: two frames on.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      const seen = await page.evaluate(() => {
        const within = (inner, outer) => inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5
          && inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
        const textOf = (element) => {
          const range = document.createRange();
          range.selectNodeContents(element);
          return range.getBoundingClientRect();
        };
        const screen = { left: 0, right: document.documentElement.clientWidth, top: -Infinity, bottom: Infinity };
        const label = document.getElementById('Label1');
        return {
          scrolls: document.documentElement.scrollWidth > document.documentElement.clientWidth,
          out: [...document.querySelectorAll('button:not([hidden]), select')].filter((b) => {
            const box = b.getBoundingClientRect();
            return !within(box, screen) || (b.localName === 'button' && !within(textOf(b), box));
          }).map((b) => b.textContent),
          label: within(textOf(label.firstElementChild), label.getBoundingClientRect()),
        };
      });
      assert.deepEqual(seen, { scrolls: false, out: [], label: true }, `at ${width} px, in ${language}`);
    }
  }
  await context.close();
});

// In the tests' pseudo-language every message is accented, bracketed and
// longer: a word the page shows or names without brackets is not from the
// catalogues (the digits and the program's name are the same in every
// language, and the chooser names each language in itself).
test('in the pseudo-language every word the page shows or names is the catalogues\'', async () => {
  const page = await openPage(browser, { url: `${pageUrl}#lang=en-XA` });
  await type(page, '66');
  await page.waitForFunction(() => document.getElementById('status').textContent.startsWith('['));
  const outside = await page.evaluate(() => {
    const words = [document.getElementById('status').textContent];
    const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!node.parentElement.closest('script, style, select')) words.push(node.textContent);
    }
    for (const element of document.querySelectorAll('[aria-label], [aria-description], img[alt]')) {
      words.push(element.getAttribute('aria-label'), element.getAttribute('aria-description'), element.getAttribute('alt'));
    }
    return words.map((word) => word?.trim()).filter((word) => word && !/^\d$/.test(word) && word !== 'Morvane'
      && !word.startsWith('['));
  });
  assert.deepEqual(outside, []);
});
