// The page as a blind learner uses it: Orca, the desktop's screen reader,
// reading the page in headed Firefox ESR and Chromium under Xvfb, its speech
// written to a file (tests/with-screen-reader.sh), and keys typed for real
// through the X server (xdotool), which pass through Orca as a learner's do.
// Run under tests/with-x-server.sh, with-accessibility-bus.sh and
// with-screen-reader.sh.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { setTimeout as sleep } from 'node:timers/promises';
import { after, before, test } from 'node:test';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { pageUrl, serveSite } from './helpers.mjs';

const spoken = () => readFileSync(process.env.MORVANE_SPOKEN, 'utf8');

// Waits until Orca has said something holding heard after the first `since`
// characters it said, utterances run together as one text.
async function hear(since, heard, timeout = 10000) {
  for (const end = Date.now() + timeout; Date.now() < end; await sleep(100)) {
    if (spoken().slice(since).replace(/\s+/g, ' ').includes(heard)) return true;
  }
  return false;
}

const browsers = {
  // Firefox over WebDriver BiDi, with its accessibility on for a screen reader.
  'Firefox ESR': async () => {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr', headless: false,
      args: ['--width=900', '--height=900'], env: { ...process.env, GNOME_ACCESSIBILITY: '1' },
    });
    const page = (await browser.pages())[0] ?? await browser.newPage();
    return {
      page, close: () => browser.close(), windowClass: 'firefox',
      // Where the viewport's top left corner is on the screen.
      viewport: () => page.evaluate(() => [mozInnerScreenX, mozInnerScreenY]),
    };
  },
  Chromium: async () => {
    const browser = await chromium.launch({
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: false,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--force-renderer-accessibility', '--window-size=900,900'],
    });
    const page = await (await browser.newContext({ viewport: null })).newPage();
    return {
      page, close: () => browser.close(), windowClass: 'chromium',
      viewport: () => page.evaluate(() => [screenX + (outerWidth - innerWidth) / 2, screenY + outerHeight - innerHeight]),
    };
  },
};

// The one file from a folder in one browser, the site from a web address in
// the other.
let server, siteUrl;
before(async () => { ({ server, url: siteUrl } = await serveSite()); });
after(() => server?.close());
const urls = { 'Firefox ESR': () => pageUrl, Chromium: () => siteUrl };

for (const [name, launch] of Object.entries(browsers)) {
  test(`${name}: with Orca reading, the page's state is heard when it opens, and after a click every key reaches the page and is heard`, async () => {
    assert.ok(process.env.MORVANE_SPOKEN, 'run under tests/with-screen-reader.sh');
    const { page, close, windowClass, viewport } = await launch();
    try {
      const start = spoken().length;
      await page.goto(urls[name]());
      await page.waitForFunction(() => window.morvaneReady);
      const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', windowClass])
        .toString().split('\n')[0];
      execFileSync('xdotool', ['windowactivate', '--sync', window]);
      assert.ok(await hear(start, 'at the centre'), `the canvas's state was not heard at start:\n${spoken().slice(start)}`);
      // A click on the canvas, as a learner who can see a little would.
      const [left, top] = await viewport();
      const box = await page.evaluate(() => {
        const r = document.getElementById('Picture1').getBoundingClientRect();
        return [r.left + r.width / 2, r.top + r.height / 2];
      });
      execFileSync('xdotool', ['mousemove', String(Math.round(left + box[0])), String(Math.round(top + box[1])), 'click', '1']);
      for (const [keys, heard] of [[['6'], '1 right.'], [['5'], 'Trail cleared.'], [['0'], 'Square.'],
        [Array(40).fill('4'), 'Cannot move further left.'], [['4'], 'Cannot move further left.']]) {
        const since = spoken().length;
        execFileSync('xdotool', ['key', '--delay', '40', ...keys]);
        assert.ok(await hear(since, heard), `after ${keys.join('')} Orca did not say "${heard}":\n${spoken().slice(since)}`);
      }
      assert.equal(await page.evaluate(() => document.getElementById('status').textContent.trim()), 'Edge. Cannot move further left.');
      // A click on the page beside the panel, then a key.
      execFileSync('xdotool', ['mousemove', String(Math.round(left + 4)), String(Math.round(top + 300)), 'click', '1']);
      const since = spoken().length;
      execFileSync('xdotool', ['key', '6']);
      assert.ok(await hear(since, '35 left.'), `after a click beside the panel Orca did not say "35 left.":\n${spoken().slice(since)}`);
    } finally {
      await close();
    }
  });
}
