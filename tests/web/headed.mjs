// Headed Firefox ESR and Chromium under Xvfb, each a window of its own that
// real keys and clicks reach through the X server (xdotool), as a learner's
// do: launch() gives { page, close, windowClass, viewport } where viewport()
// tells where the page's top left corner is on the screen.
import { execFileSync } from 'node:child_process';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';

export const headed = {
  'Firefox ESR': async () => {
    const browser = await puppeteer.launch({
      browser: 'firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr', headless: false,
      args: ['--width=900', '--height=900'], env: { ...process.env, GNOME_ACCESSIBILITY: '1' },
    });
    const page = (await browser.pages())[0] ?? await browser.newPage();
    return {
      page, close: () => browser.close(), windowClass: 'firefox',
      viewport: () => page.evaluate(() => [mozInnerScreenX, mozInnerScreenY]),
    };
  },
  Chromium: async () => {
    const browser = await chromium.launch({
      executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', headless: false,
      args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
        '--disable-component-update', '--disable-sync', '--force-renderer-accessibility', '--window-size=900,900'],
      // Playwright mutes a browser's sound unless told not to.
      ignoreDefaultArgs: ['--mute-audio'],
    });
    const page = await (await browser.newContext({ viewport: null })).newPage();
    return {
      page, close: () => browser.close(), windowClass: 'chromium',
      viewport: () => page.evaluate(() => [screenX + (outerWidth - innerWidth) / 2, screenY + outerHeight - innerHeight]),
    };
  },
};

// Brings the browser's window to the front, with the X server's keyboard
// focus, once the window manager has taken it in (given it a desktop, which
// xdotool needs to activate it: on a busy machine the window shows first).
export function activate(windowClass) {
  const window = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', '--class', windowClass])
    .toString().split('\n')[0];
  for (const end = Date.now() + 10000; ;) {
    try {
      execFileSync('xdotool', ['get_desktop_for_window', window], { stdio: 'ignore' });
      break;
    } catch (error) {
      if (Date.now() > end) throw error;
      Atomics.wait(new Int32Array(new SharedArrayBuffer(4)), 0, 0, 50);
    }
  }
  execFileSync('xdotool', ['windowactivate', '--sync', window]);
}

// A real click at a point of the page, in CSS pixels from its top left corner.
export async function clickAt({ viewport }, x, y) {
  const [left, top] = await viewport();
  execFileSync('xdotool', ['mousemove', String(Math.round(left + x)), String(Math.round(top + y)), 'click', '1']);
}
