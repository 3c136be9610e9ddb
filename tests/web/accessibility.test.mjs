// The page as a screen reader meets it in Chromium: the accessibility tree,
// the focus, and statements at a pace a held key cannot flood. The
// statements themselves, in English and Japanese, are held to the desktop
// program's in every engine (engines.x11.mjs).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import { after, before, test } from 'node:test';
import { DESIGN, coreSays, coreSaysOfSound, launch, openPage, pageUrl } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const QUIET = DESIGN.statementInterval;

test('the accessibility tree: a heading, the canvas as an image, the instruction named in words, groups of keys, of picture commands and of sound', async () => {
  const page = await openPage(browser);
  const tree = await page.locator('body').ariaSnapshot();
  for (const line of ['- heading "Morvane" [level=1]', '- img "Drawing"', '- img "Press 0 to 9"',
    '- img "by the Morvane developers"', '- group "Keys":', '- button "7"', '- button "0"',
    '- group "Picture":', '- button "Save picture"', '- button "Save as SVG"', '- button "Copy picture"',
    '- button "Full screen"', '- group "Listen":', '- button "Sound"', '- button "Play the trail" [disabled]']) {
    assert.ok(tree.includes(line), `no ${line} in\n${tree}`);
  }
  // Shown and named in the page's language.
  assert.equal(await page.locator('#Label1 span').getAttribute('lang'), 'en');
  assert.equal(await page.locator('#Label1 span').textContent(), coreSays('en', '').instruction);
  assert.equal(await page.locator('html').getAttribute('lang'), 'en');
  assert.equal(await page.locator('#status').getAttribute('aria-live'), 'polite');
  assert.equal(await page.locator('#Picture1').getAttribute('role'), 'img');
  // The panel is an application named for the program, inside another, so
  // that a screen reader gives it the keys; in it the title picture is the
  // heading, read as one. Nothing else is named Morvane.
  assert.ok(tree.includes('- main:\n  - application:\n    - application "Morvane":\n      - heading "Morvane" [level=1]:\n'
    + '        - img "Morvane"\n      - img "Drawing"'), tree);
  assert.equal((tree.match(/"Morvane"/g) ?? []).length, 3, tree);
});

test('the panel holds the focus from the start, and again after a click on the page around it', async () => {
  const page = await openPage(browser);
  const focused = () => page.evaluate(() => document.activeElement.id);
  assert.equal(await focused(), 'Form1');
  await page.mouse.click(4, 300); // beside the panel
  assert.equal(await focused(), 'Form1');
  // A click on a picture command leaves the focus there, for Enter or Space.
  await page.locator('#save-svg').click();
  assert.equal(await focused(), 'save-svg');
});

// Sound is a toggle button (S too) that says whether it is on; the browser
// keeps the choice for the next visit; the trail can be played only with
// sound on.
test('sound is turned on and off by its button and by S, said, and kept for the next visit', async () => {
  const page = await openPage(browser);
  const state = () => page.evaluate(() => [document.getElementById('sound-on').getAttribute('aria-pressed'),
    document.getElementById('trail').disabled]);
  const said = (text) => page.waitForFunction((text) => document.getElementById('status').textContent === text, text);
  assert.deepEqual(await state(), ['false', true]);
  await page.keyboard.press('s');
  await said(coreSaysOfSound('en', 'on'));
  assert.deepEqual(await state(), ['true', false]);
  await page.reload();
  await page.waitForFunction(() => window.morvaneReady);
  assert.deepEqual(await state(), ['true', false]);
  await page.locator('#sound-on').click();
  await said(coreSaysOfSound('en', 'off'));
  assert.deepEqual(await state(), ['false', true]);
  await page.reload();
  await page.waitForFunction(() => window.morvaneReady);
  assert.deepEqual(await state(), ['false', true]);
});

const shown = (page) => page.locator('#Picture1').getAttribute('aria-description');

test('a held key does not flood the speech, and the last word is what the canvas shows', async () => {
  const page = await openPage(browser);
  await page.evaluate(() => {
    window.said = [];
    new MutationObserver(() => window.said.push([performance.now(), document.getElementById('status').textContent]))
      .observe(document.getElementById('status'), { childList: true, characterData: true, subtree: true });
  });
  const start = Date.now();
  for (let i = 0; i < 60; ++i) {
    await page.keyboard.down('6');
    await page.waitForTimeout(20);
  }
  await page.keyboard.up('6');
  const held = Date.now() - start;
  // Until the last word is out and the canvas tells what it shows.
  const { statement, shown: last } = coreSays('en', '6'.repeat(60));
  await page.waitForFunction(([statement, last]) => window.said.at(-1)?.[1].trim() === statement
    && document.getElementById('Picture1').getAttribute('aria-description') === last, [statement, last]);
  const said = await page.evaluate(() => window.said);
  assert.ok(said.length >= 3 && said.length <= held / QUIET + 2, `${said.length} statements in ${held} ms`);
  for (let i = 1; i < said.length; ++i) assert.ok(said[i][0] - said[i - 1][0] >= QUIET * 0.9, 'two statements too close');
  assert.equal(said.at(-1)[1].trim(), statement); // said again, it ends in a no-break space
  assert.equal(await shown(page), last);
});

// axe-core's rules, its best practice among them, over the page as a
// learner gets it in three languages, one of them right to left, and at a
// phone's width: one main landmark, every role allowed where it is, every
// control named, contrast, languages given. The page's policy refuses any
// script of another's, so axe's is let in for this test alone.
const AXE = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');
test('axe-core finds nothing wrong, in English, Japanese and Arabic, and at a phone\'s width', async () => {
  for (const [language, width] of [['en', 640], ['ja', 640], ['ar', 640], ['en', 360]]) {
    const context = await browser.newContext({ bypassCSP: true, viewport: { width, height: 720 } });
    const page = await context.newPage();
    await page.goto(`${pageUrl}#lang=${language}`);
    await page.waitForFunction(() => window.morvaneReady);
    await page.addScriptTag({ content: AXE });
    const found = await page.evaluate(async () => (await axe.run(document, {
      runOnly: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa', 'best-practice'],
    })).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`));
    assert.deepEqual(found, [], `in ${language} at ${width} px`);
    await context.close();
  }
});
