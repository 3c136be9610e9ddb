// The page as a screen reader meets it: the accessibility tree, and the
// statements its live region makes after keys, in English and Japanese, at a
// pace a held key cannot flood.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { DESIGN, coreSays, launch, openPage, type } from './helpers.mjs';

let browser;
before(async () => { browser = await launch(); });
after(async () => { await browser?.close(); });

const QUIET = DESIGN.statementInterval;
// What the live region says; a no-break space at the end, which no voice
// reads, marks the same words said again.
const status = async (page) => (await page.locator('#status').textContent()).trim();

test('the accessibility tree: a heading, the canvas as an image, the instruction named in words, groups of keys and of picture commands', async () => {
  const page = await openPage(browser);
  const tree = await page.locator('body').ariaSnapshot();
  for (const line of ['- heading "Morvane" [level=1]', '- img "Drawing"', '- img "Press 0 to 9"',
    '- img "by the Morvane developers"', '- group "Keys":', '- button "7"', '- button "0"',
    '- group "Picture":', '- button "Save picture"', '- button "Save as SVG"', '- button "Copy picture"',
    '- button "Full screen"']) {
    assert.ok(tree.includes(line), `no ${line} in\n${tree}`);
  }
  // Shown in Japanese, named in the page's language.
  assert.equal(await page.locator('#Label1 span').getAttribute('lang'), 'ja');
  assert.equal(await page.locator('#Label1').getAttribute('lang'), 'en');
  assert.equal(await page.locator('#status').getAttribute('aria-live'), 'polite');
  assert.equal(await page.locator('#Picture1').getAttribute('role'), 'img');
  // The panel is an application named for the program, inside another, so
  // that a screen reader gives it the keys; in it the title picture is the
  // heading, read as one. Nothing else is named Morvane.
  assert.ok(tree.includes('- application:\n  - application "Morvane":\n    - heading "Morvane" [level=1]:\n'
    + '      - img "Morvane"\n    - img "Drawing"'), tree);
  assert.equal((tree.match(/"Morvane"/g) ?? []).length, 3, tree);
});

// Keys, then the statement the live region makes and everything the canvas
// then shows, its description.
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

const english = [
  ['6', '1 right.', 'Circle, 1 right. 2 copies in the trail.'],
  ['4', 'At the centre.', 'Circle, at the centre. 2 copies in the trail.'],
  ['2', '1 down.', 'Circle, 1 down. 3 copies in the trail.'],
  ['5', 'Trail cleared.', 'Circle, 1 down. 1 copy in the trail.'],
  ['0', 'Square.', 'Square, 1 down. 1 copy in the trail.'],
  ['8'.repeat(16), 'Edge. Cannot move further up.', 'Square, 14 up. 16 copies in the trail.'],
  ['9', 'Edge. Cannot move further up-right.', 'Square, 14 up. 16 copies in the trail.'],
];
const japanese = [
  ['6', '右に1。', '円、右に1。跡に図形2個。'],
  ['5', '跡を消しました。', '円、右に1。跡に図形1個。'],
  ['0', '正方形。', '正方形、右に1。跡に図形1個。'],
  ['2'.repeat(15), '端です。これ以上下へは動けません。', '正方形、右に1、下に14。跡に図形15個。'],
];
const shown = (page) => page.locator('#Picture1').getAttribute('aria-description');

// Each statement, and the canvas's description, as the page says them and
// as the desktop program's core words them for the same keys.
async function checkStatements(page, language, table) {
  let typed = '';
  for (const [keys, said, description] of table) {
    await type(page, keys);
    typed += keys;
    await page.waitForTimeout(2 * QUIET);
    assert.equal(await status(page), said, `after ${keys}`);
    assert.equal(await shown(page), description, `after ${keys}`);
    assert.deepEqual(coreSays(language, typed), { statement: said, shown: description }, `the desktop's after ${typed}`);
  }
}

test('after each key the live region says what happened, the change first, as the desktop program does', async () => {
  const page = await openPage(browser);
  assert.equal(await shown(page), 'Circle, at the centre. 1 copy in the trail.');
  await checkStatements(page, 'en', english);
  // Keys that do nothing say nothing new.
  await type(page, ['a', 'ArrowLeft', 'Control+6']);
  await page.waitForTimeout(2 * QUIET);
  assert.equal(await status(page), english.at(-1)[1]);
});

test('in a Japanese browser the statements are Japanese, as in the desktop program', async () => {
  const context = await browser.newContext({ locale: 'ja-JP' });
  const page = await context.newPage();
  await page.goto((await import('./helpers.mjs')).pageUrl);
  await page.waitForFunction(() => window.morvaneReady);
  assert.equal(await page.locator('#Picture1').getAttribute('aria-label'), '描画');
  assert.equal(await page.locator('#Label1').getAttribute('aria-label'), '0から9を押そう');
  assert.equal(await page.locator('#Label1').getAttribute('lang'), 'ja');
  assert.equal(await page.locator('#status').getAttribute('lang'), 'ja');
  assert.equal(await shown(page), '円、中央。跡に図形1個。');
  await checkStatements(page, 'ja', japanese);
  await context.close();
});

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
  await page.waitForTimeout(2 * QUIET);
  const said = await page.evaluate(() => window.said);
  assert.ok(said.length >= 3 && said.length <= held / QUIET + 2, `${said.length} statements in ${held} ms`);
  for (let i = 1; i < said.length; ++i) assert.ok(said[i][0] - said[i - 1][0] >= QUIET * 0.9, 'two statements too close');
  assert.equal(said.at(-1)[1].trim(), 'Edge. Cannot move further right.'); // said again, it ends in a no-break space
  assert.equal(await shown(page), 'Circle, 37 right. 38 copies in the trail.');
});
