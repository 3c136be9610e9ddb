// The page's keys as a learner types them in Firefox: real key events from
// the X server (xdotool) into a headed Firefox under Xvfb, where "/" and "'"
// would open Firefox's find bar and take every digit after them, and where
// "search for text when you start typing" would take the digits themselves.
// Keys sent by a driver do not show this. The page is read over WebDriver
// BiDi (puppeteer-core) with Debian's firefox-esr.
// Run under tests/with-x-server.sh.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { after, before, test } from 'node:test';
import puppeteer from 'puppeteer-core';
import { canvasPixels, coreAfter, crop, difference, pageUrl } from './helpers.mjs';

let browser;
before(async () => {
  assert.ok(process.env.DISPLAY, 'run under tests/with-x-server.sh');
  browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr',
    headless: false,
    args: ['--width=900', '--height=900'],
    extraPrefsFirefox: { 'accessibility.typeaheadfind': true },
  });
});
after(async () => { await browser?.close(); });

test('digits typed after "/" and "\'" move the figure, with find-as-you-type on, and no find bar takes them', async () => {
  const page = (await browser.pages())[0] ?? await browser.newPage();
  await page.goto(pageUrl);
  await page.waitForFunction(() => window.morvaneReady);
  // The window has the X server's keyboard focus and, after a real click on
  // the page's background near the viewport's bottom left corner (Firefox
  // tells where the viewport is on the screen), the page has Firefox's.
  const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', 'firefox']).toString().split('\n')[0];
  execFileSync('xdotool', ['windowactivate', '--sync', window]);
  const [x, y] = await page.evaluate(() => [mozInnerScreenX + 20, mozInnerScreenY + innerHeight - 20]);
  execFileSync('xdotool', ['mousemove', String(Math.round(x)), String(Math.round(y)), 'click', '1']);
  execFileSync('xdotool', ['type', '--delay', '100', "6/6'6"]);
  execFileSync('xdotool', ['key', '--delay', '100', 'KP_Divide', '6', 'apostrophe', '6']);
  // Until the page has said where the figure is, or five seconds: the
  // picture then tells what went wrong.
  await page.waitForFunction(() => document.getElementById('status').textContent.includes('5'), { timeout: 5000 })
    .catch(() => {});
  const canvas = await canvasPixels(page);
  assert.equal(difference(canvas, crop(coreAfter('66666'), canvas.width, canvas.height)), null,
    'the canvas is not the picture of five steps right');
});
