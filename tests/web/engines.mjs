// The three browser engines the page is tested in, all Debian's, each
// behind the same few calls so that one test runs in all of them:
// Chromium (Playwright), Firefox ESR (puppeteer-core over WebDriver BiDi)
// and WebKitGTK (its WebKitWebDriver driving MiniBrowser, plain W3C
// WebDriver; headed, so run under tests/with-x-server.sh).
//
// launch({ ratio }) gives a browser whose open(first) gives a page with the
// function first, if any, run in every document before the page's own
// scripts (not in WebKit, whose driver cannot), and with:
//   goto(url)          loads a page, until it has loaded
//   evaluate(fn, arg)  runs fn(arg) in the page and gives back its value
//   press(keys, held)  types each key, as key presses: a string's characters,
//                      or a list of characters and names ('Escape', 'Enter',
//                      'Tab', 'ArrowLeft' ...); with the modifier keys held that held names
//                      ('Control', 'Alt', 'Meta', 'Shift')
//   click(x, y)        clicks at a point of the viewport, in CSS pixels
//   hold(x, y, ms, leave) presses the mouse button there for ms; with leave,
//                      slides off to the right that many ms in
//   touch(x, y, ms, leave) the same with a finger; null where the driver has
//                      no touch (WebKitGTK's)
//   named(role, name)  how many elements the engine's own accessibility
//                      code gives that role and name
//   shot(css)          the element the selector finds as the screen shows
//                      it: { width, height, data } with data as R, G, B, A
//   errors             the page's console errors, or null where the driver
//                      cannot tell them
//   busy()             the page's main-thread time so far, in ms, as the
//                      engine counts it; null where the driver cannot tell
//                      (Firefox's, WebKitGTK's)
//   saved(css)         clicks the element and gives the file it downloads,
//                      { name, bytes }; null where the driver cannot take
//                      downloads (WebKitGTK's)
// A ratio other than 1 is the screen's in Chromium and Firefox and GTK's
// whole-number scale in WebKit, where GTK on X11 has no fractional one. A
// language ('ja') is the one the browser asks pages in; WebKit asks in the
// locale's, so it runs in a locale of that language made for it.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { basename, join } from 'node:path';
import { createServer } from 'node:net';
import { setTimeout as sleep } from 'node:timers/promises';
import { chromium } from 'playwright-core';
import puppeteer from 'puppeteer-core';
import { noteErrors, readPng } from './helpers.mjs';

const VIEWPORT = { width: 640, height: 720 };

// Waits until fn(arg), run in the page, is true.
async function waitIn(page, fn, arg, timeout = 10000) {
  for (const end = Date.now() + timeout; ; await sleep(50)) {
    if (await page.evaluate(fn, arg)) return;
    if (Date.now() > end) throw new Error(`timed out waiting for ${fn}`);
  }
}

// Presses at (x, y) for ms, and with leave < ms slides 200 px to the right
// after leave ms, through a pointer's down, move and up.
async function pressFor(x, y, ms, leave, pointer) {
  await pointer.down(x, y);
  await sleep(leave);
  if (leave < ms) {
    await pointer.move(x + 200, y);
    await sleep(ms - leave);
  }
  await pointer.up();
}

// Firefox and WebKit call the img role by its newer name, image.
const newerName = (role) => (role === 'img' ? 'image' : role);

// Playwright's and puppeteer's pages answer the same calls; a finger and a
// picture of an element each want their own.
function driven(page, { finger, named, shot, saved, busy = null, close }) {
  noteErrors(page);
  const mouse = {
    down: async (x, y) => { await page.mouse.move(x, y); await page.mouse.down(); },
    move: (x, y) => page.mouse.move(x, y),
    up: () => page.mouse.up(),
  };
  return {
    errors: page.errors,
    goto: (to) => page.goto(to),
    evaluate: (fn, arg) => page.evaluate(fn, arg),
    press: async (keys, held = []) => {
      for (const key of held) await page.keyboard.down(key);
      for (const key of keys) await page.keyboard.press(key);
      for (const key of held) await page.keyboard.up(key);
    },
    click: (x, y) => page.mouse.click(x, y),
    hold: (x, y, ms, leave = ms) => pressFor(x, y, ms, leave, mouse),
    touch: (x, y, ms, leave = ms) => pressFor(x, y, ms, leave, finger),
    named,
    shot,
    saved,
    busy,
    close,
  };
}

async function chromiumBrowser({ ratio = 1, language } = {}) {
  const browser = await chromium.launch({
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', '--force-color-profile=srgb'],
  });
  return {
    async open(first) {
      const context = await browser.newContext({
        viewport: VIEWPORT, deviceScaleFactor: ratio, locale: language, hasTouch: true,
      });
      if (first) await context.addInitScript(first);
      const page = await context.newPage();
      const cdp = await context.newCDPSession(page);
      const touches = (type, x, y) => cdp.send('Input.dispatchTouchEvent', {
        type, touchPoints: type === 'touchEnd' ? [] : [{ x, y, radiusX: 4, radiusY: 4, force: 1, id: 1 }],
      });
      await cdp.send('Performance.enable');
      return driven(page, {
        busy: async () => (await cdp.send('Performance.getMetrics')).metrics
          .find((metric) => metric.name === 'TaskDuration').value * 1000,
        finger: {
          down: (x, y) => touches('touchStart', x, y),
          move: (x, y) => touches('touchMove', x, y),
          up: () => touches('touchEnd'),
        },
        named: (role, name) => page.getByRole(role, { name, exact: true }).count(),
        shot: async (selector) => readPng(await page.locator(selector).screenshot()),
        async saved(selector) {
          const [download] = await Promise.all([page.waitForEvent('download'), page.locator(selector).click()]);
          return { name: download.suggestedFilename(), bytes: readFileSync(await download.path()) };
        },
        close: () => context.close(),
      });
    },
    close: () => browser.close(),
  };
}

// WebDriver BiDi's browsingContext.downloadEnd, the next one to come (the
// browser's driver subscribes to its module's events).
function downloadEnd(browser, timeout = 10000) {
  return new Promise((resolve, reject) => {
    const done = (event) => {
      clearTimeout(timer);
      browser.connection.off('browsingContext.downloadEnd', done);
      resolve(event);
    };
    const timer = setTimeout(() => {
      browser.connection.off('browsingContext.downloadEnd', done);
      reject(new Error('no download ended'));
    }, timeout);
    browser.connection.on('browsingContext.downloadEnd', done);
  });
}

async function firefoxBrowser({ ratio = 1, language } = {}) {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr', headless: true,
    extraPrefsFirefox: language ? { 'intl.accept_languages': language } : {},
  });
  return {
    async open(first) {
      // Downloads go to a folder of the page's own.
      const downloads = mkdtempSync(join(tmpdir(), 'morvane-downloads-'));
      const context = await browser.createBrowserContext({ downloadBehavior: { policy: 'allow', downloadPath: downloads } });
      const page = await context.newPage();
      await page.setViewport({ ...VIEWPORT, deviceScaleFactor: ratio, hasTouch: true });
      if (first) await page.evaluateOnNewDocument(first);
      return driven(page, {
        finger: {
          down: (x, y) => page.touchscreen.touchStart(x, y),
          move: (x, y) => page.touchscreen.touchMove(x, y),
          up: () => page.touchscreen.touchEnd(),
        },
        named: async (role, name) => (await page.$$(`aria/${name}[role="${newerName(role)}"]`)).length,
        shot: async (selector) => readPng(Buffer.from(await (await page.$(selector)).screenshot())),
        // The file the click downloads, once Firefox tells that it has
        // finished it. The folder alone does not tell: Firefox first
        // reserves the name with an empty file, then writes NAME.part (at
        // first, for a page's own download, under another name) and moves
        // it over the empty one.
        async saved(selector) {
          const ended = downloadEnd(browser);
          await page.click(selector);
          const { status, filepath } = await ended;
          if (status !== 'complete' || !filepath) throw new Error(`the download from ${selector} ended ${status}`);
          const bytes = readFileSync(filepath);
          rmSync(filepath);
          return { name: basename(filepath), bytes };
        },
        async close() {
          await context.close();
          rmSync(downloads, { recursive: true, force: true });
        },
      });
    },
    close: () => browser.close(),
  };
}

// A port no one listens on.
async function freePort() {
  const server = createServer();
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  await new Promise((resolve) => server.close(resolve));
  return port;
}

// WebDriver's codes for keys that type no character.
const NAMED_KEYS = {
  Shift: '\uE008', Control: '\uE009', Alt: '\uE00A', Meta: '\uE03D', Escape: '\uE00C', Enter: '\uE007', Tab: '\uE004',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
};

// The environment of a program in a UTF-8 locale of this language ('ja'),
// made in a folder of its own from the system's locale sources, so that
// nothing of the system's changes.
const LOCALES = { ja: 'ja_JP' }, locales = {};
function inLanguage(language) {
  const name = `${LOCALES[language]}.UTF-8`;
  if (!locales[language]) {
    const folder = mkdtempSync(join(tmpdir(), 'morvane-locale-'));
    process.on('exit', () => rmSync(folder, { recursive: true, force: true }));
    execFileSync('localedef', ['-i', LOCALES[language], '-f', 'UTF-8', join(folder, name)]);
    locales[language] = folder;
  }
  return { LOCPATH: locales[language], LC_ALL: name, LANG: name, LANGUAGE: language };
}

// WebKitGTK's MiniBrowser, in the machine's own multiarch folder.
function miniBrowser() {
  const found = readdirSync('/usr/lib').map((folder) => join('/usr/lib', folder, 'webkit2gtk-4.1', 'MiniBrowser'))
    .find((path) => existsSync(path));
  if (!found) throw new Error('no /usr/lib/*/webkit2gtk-4.1/MiniBrowser: is webkit2gtk-driver installed?');
  return found;
}

async function webkitBrowser({ ratio = 1, language } = {}) {
  if (!Number.isInteger(ratio)) throw new Error('GTK on X11 has whole-number scales only');
  const port = await freePort();
  // MiniBrowser inherits the driver's environment, and with it GTK's scale
  // and the locale.
  const driver = spawn(process.env.WEBKIT_DRIVER ?? '/usr/bin/WebKitWebDriver', [`--port=${port}`], {
    stdio: 'ignore',
    env: { ...process.env, GDK_SCALE: String(ratio), ...(language && inLanguage(language)) },
  });
  const base = `http://127.0.0.1:${port}`;
  async function call(method, path, body) {
    const response = await fetch(`${base}${path}`, {
      method, headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (!response.ok) throw new Error(`WebKitWebDriver: ${value?.error}: ${value?.message}`);
    return value;
  }
  for (let tries = 0; ; ++tries) {
    try { await call('GET', '/status'); break; } catch (error) {
      if (tries > 100) { driver.kill(); throw error; }
      await sleep(100);
    }
  }
  return {
    async open(first) {
      if (first) throw new Error('WebKitGTK\'s driver cannot run a script before the page\'s own');
      const { sessionId } = await call('POST', '/session', { capabilities: { alwaysMatch: {
        'webkitgtk:browserOptions': {
          binary: process.env.MINIBROWSER ?? miniBrowser(),
          args: ['--automation'],
        },
      } } });
      const session = `/session/${sessionId}`;
      await call('POST', `${session}/window/rect`, VIEWPORT);
      const actions = (type, id, steps, parameters) =>
        call('POST', `${session}/actions`, { actions: [{ type, id, parameters, actions: steps }] });
      return {
        errors: null,
        touch: null,
        saved: null,
        busy: null,
        // Each element's role and name as the engine computes them (a
        // script or a hidden element, which have none, its driver answers
        // with an error).
        async named(role, name) {
          const elements = await call('POST', `${session}/elements`, { using: 'css selector', value: 'body *:not(script, [hidden])' });
          let count = 0;
          for (const element of elements) {
            const at = `${session}/element/${Object.values(element)[0]}`;
            if (await call('GET', `${at}/computedrole`) === newerName(role)
              && await call('GET', `${at}/computedlabel`) === name) ++count;
          }
          return count;
        },
        goto: (to) => call('POST', `${session}/url`, { url: to }),
        evaluate: (fn, arg) => call('POST', `${session}/execute/sync`, {
          script: `return (${fn})(arguments[0]);`, args: [arg ?? null],
        }),
        press: (keys, held = []) => {
          const modifiers = held.map((key) => NAMED_KEYS[key]);
          return actions('key', 'keyboard', [
            ...modifiers.map((value) => ({ type: 'keyDown', value })),
            ...[...keys].map((key) => NAMED_KEYS[key] ?? key)
              .flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]),
            ...modifiers.map((value) => ({ type: 'keyUp', value })),
          ]);
        },
        click: (x, y) => actions('pointer', 'mouse', [
          { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pointerUp', button: 0 },
        ], { pointerType: 'mouse' }),
        hold: (x, y, ms, leave = ms) => actions('pointer', 'mouse', [
          { type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport' },
          { type: 'pointerDown', button: 0 }, { type: 'pause', duration: leave },
          ...(leave < ms ? [{ type: 'pointerMove', x: Math.round(x) + 200, y: Math.round(y), origin: 'viewport' },
            { type: 'pause', duration: ms - leave }] : []),
          { type: 'pointerUp', button: 0 },
        ], { pointerType: 'mouse' }),
        // Its driver shoots no single element: the viewport, cut to the box.
        async shot(selector) {
          const box = await call('POST', `${session}/execute/sync`, { script: `
            const box = document.querySelector(arguments[0]).getBoundingClientRect(), ratio = devicePixelRatio;
            return [box.left, box.top, box.width, box.height].map((v) => Math.round(v * ratio));`, args: [selector] });
          const whole = readPng(Buffer.from(await call('GET', `${session}/screenshot`), 'base64'));
          const [left, top, width, height] = box;
          const data = new Uint8Array(width * height * 4);
          for (let y = 0; y < height; ++y) {
            const from = ((top + y) * whole.width + left) * 4;
            data.set(whole.data.subarray(from, from + width * 4), y * width * 4);
          }
          return { width, height, data };
        },
        close: () => call('DELETE', session),
      };
    },
    async close() { driver.kill(); },
  };
}

export const engines = { Chromium: chromiumBrowser, 'Firefox ESR': firefoxBrowser, WebKitGTK: webkitBrowser };

// Loads the page, and waits until its first figure is drawn.
export async function load(page, url) {
  await page.goto(url);
  await waitIn(page, () => window.morvaneReady);
}

export { waitIn };
