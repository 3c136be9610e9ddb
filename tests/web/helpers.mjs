// What the browser edition's tests share: Debian's Chromium driven by
// Playwright, the built page, the core's own picture to hold the page's
// canvas against, and a PNG reader for screenshots and saved pictures.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { inflateSync } from 'node:zlib';
import { chromium } from 'playwright-core';

const root = join(dirname(fileURLToPath(import.meta.url)), '..', '..');
export const pagePath = process.env.MORVANE_PAGE ?? join(root, 'build-web', 'morvane.html');
export const pageUrl = pathToFileURL(pagePath).href;
const corePicture = process.env.MORVANE_CORE_PICTURE ?? join(root, 'build', 'tests', 'core_picture');
const coreWords = process.env.MORVANE_CORE_WORDS ?? join(root, 'build', 'tests', 'core_words');

// The page as tools/web-page.mjs writes it, from another core or another
// script, each a path or the bytes themselves (core '-': none), in a folder
// that goes when the process ends. Gives the page's path.
let built;
export function buildPage(name, { core = '-', script } = {}) {
  if (!built) {
    built = mkdtempSync(join(tmpdir(), 'morvane-pages-'));
    process.on('exit', () => rmSync(built, { recursive: true, force: true }));
  }
  const file = (what, suffix) => {
    if (typeof what === 'string') return what;
    writeFileSync(join(built, `${name}${suffix}`), what);
    return join(built, `${name}${suffix}`);
  };
  const page = join(built, `${name}.html`);
  execFileSync(process.execPath, [join(root, 'tools/web-page.mjs'), file(core, '.wasm'), page,
    ...(script === undefined ? [] : [file(script, '.js')])]);
  return page;
}

// Keys typed one after another, after each of which the live region makes
// the core's statement and the canvas tells what it shows (a move, back to
// the centre, a clear, a switch, a refused move and diagonal): in English,
// and in Japanese.
export const STATEMENTS = {
  en: ['6', '4', '2', '5', '0', '8'.repeat(16), '9'],
  ja: ['6', '5', '0', '2'.repeat(15)],
};

// Keys that exercise every command and edge, by what they do.
export const SEQUENCES = {
  'a trail to the right': '666',
  'every direction': '12346789',
  '5 clears the trail': '66635',
  '0 gives a square, which moves and clears too': '0663365',
  '0 twice gives the circle back': '00',
  'held right into the edge': '6'.repeat(80),
  'held up into the edge': '8'.repeat(40),
  'held left into the edge': '4'.repeat(80),
  'held down into the edge': '2'.repeat(40),
  'diagonals refused at the top, then sideways': `${'8'.repeat(20)}7996`,
  'diagonals refused in a corner': `${'9'.repeat(40)}${'6'.repeat(40)}99937`,
  'the square in the bottom left corner': `0${'1'.repeat(40)}${'4'.repeat(40)}1179`,
};

// The window's design, which both editions are built from.
export const DESIGN = JSON.parse(readFileSync(join(root, 'src/design/design.json'), 'utf8'));
const [canvasX, canvasY, canvasWidth, canvasHeight] = DESIGN.elements.Picture1;
export const CANVAS = { x: canvasX, y: canvasY, width: canvasWidth, height: canvasHeight }; // in the panel, CSS pixels
export const { background: BACKGROUND, outline: OUTLINE, fill: FILL } = DESIGN.canvas;

// Without the background-networking switches Chromium tries to reach
// Google's services, which no test may see; none of the page's own work
// depends on them.
// With a screen scale, the browser runs as on a screen of that scale rather
// than emulating one for a page: its layout then lands on device pixels as
// a real screen's does.
export async function launch({ screenScale } = {}) {
  return chromium.launch(chromiumOptions(screenScale));
}

// A browser with a profile of its own, as a learner's is: one that can
// install a site as an app, which a browser's private contexts cannot.
export async function launchWithProfile(folder) {
  return chromium.launchPersistentContext(folder, chromiumOptions());
}

function chromiumOptions(screenScale) {
  if (!existsSync(pagePath)) throw new Error(`${pagePath} is missing: run tools/web.sh`);
  const screen = screenScale ? [`--force-device-scale-factor=${screenScale}`, '--window-size=640,720'] : [];
  return {
    executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium',
    args: ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--force-color-profile=srgb', ...screen],
  };
}

// The installable site (build-web/site/) on a plain static web server at
// http://127.0.0.1, as a school would serve it. With server.down set it
// answers nothing but errors. Resolves to { server, url }.
export const sitePath = join(dirname(pagePath), 'site');
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};
export async function serveSite() {
  const server = createServer((request, response) => {
    const path = new URL(request.url, 'http://server').pathname;
    const file = join(sitePath, path.endsWith('/') ? `${path}index.html` : path);
    if (server.down || !file.startsWith(sitePath) || !existsSync(file)) {
      response.writeHead(server.down ? 503 : 404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { server, url: `http://127.0.0.1:${server.address().port}/` };
}

// A page that notes its console errors and page errors in page.errors.
export function noteErrors(page) {
  page.errors = [];
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  page.on('pageerror', (error) => page.errors.push(error.message));
  return page;
}

// A fresh page at a device pixel ratio, with every console error and page
// error noted, loaded and ready for keys.
// In a browser launched with a screen scale, the page takes the screen's.
export async function openPage(browser, { ratio = 1, url = pageUrl, touch = false, screen = false } = {}) {
  const context = await browser.newContext(screen ? { viewport: null } : {
    deviceScaleFactor: ratio, viewport: { width: 640, height: 720 }, hasTouch: touch,
  });
  const page = noteErrors(await context.newPage());
  await page.goto(url);
  await page.waitForFunction(() => window.morvaneReady);
  return page;
}

export async function type(page, keys) {
  for (const key of keys) await page.keyboard.press(key);
}

// The canvas's backing store: { width, height, data } with data as R, G, B, A,
// as the page's own getImageData reads it (passed as base64, which is quick).
export async function canvasPixels(page) {
  const { width, height, bytes } = await page.evaluate(async () => {
    // After the next frame, before which the page copies what keys changed.
    await new Promise((resolve) => requestAnimationFrame(resolve));
    const canvas = document.getElementById('Picture1');
    const { data } = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height);
    let text = '';
    for (let i = 0; i < data.length; i += 0x8000) text += String.fromCharCode(...data.subarray(i, i + 0x8000));
    return { width: canvas.width, height: canvas.height, bytes: btoa(text) };
  });
  return { width, height, data: new Uint8Array(Buffer.from(bytes, 'base64')) };
}

// The native core's picture of the canvas after these keys, at this ratio.
export function coreAfter(keys, ratio = 1) {
  if (!existsSync(corePicture)) throw new Error(`${corePicture} is missing: run tools/test.sh`);
  const out = execFileSync(corePicture, [String(ratio), keys], { maxBuffer: 1 << 26 });
  const newline = out.indexOf(10);
  const [width, height] = out.subarray(0, newline).toString().split(' ').map(Number);
  return { width, height, data: new Uint8Array(out.subarray(newline + 1)) };
}

// The native core's SVG drawing of the canvas after these keys.
export function coreDrawing(keys) {
  return execFileSync(corePicture, ['1', keys, 'svg']).toString();
}

// The picture the desktop program writes from a lesson file on its command
// line, with no display, at a scale: a PNG's bytes.
export function desktopPicture(lessonFile, scale) {
  const folder = mkdtempSync(join(tmpdir(), 'morvane-'));
  try {
    writeFileSync(join(folder, 'lesson.morvane'), lessonFile);
    const program = process.env.MORVANE ?? join(root, 'build', 'morvane');
    execFileSync(program, ['lesson.morvane', '--save', 'picture.png', '--scale', String(scale)], {
      cwd: folder, env: { ...process.env, DISPLAY: '', WAYLAND_DISPLAY: '', QT_QPA_PLATFORM: '' },
    });
    return readFileSync(join(folder, 'picture.png'));
  } finally {
    rmSync(folder, { recursive: true, force: true });
  }
}

// The core's animated GIF of the lesson those keys make, at a scale.
export function coreAnimation(keys, scale) {
  return execFileSync(corePicture, [String(scale), keys, 'gif'], { maxBuffer: 1 << 26 });
}

// What the desktop program's core says after a script, in 'en' or 'ja':
// the last statement and everything the canvas shows. A script is keys
// typed, with 'u' for an undo, 'r' a redo, 'p' a replay started and 'x'
// stopped.
export function coreSays(language, script) {
  if (!existsSync(coreWords)) throw new Error(`${coreWords} is missing: run tools/test.sh`);
  const [statement, shown, instruction] = execFileSync(coreWords, [language, script]).toString().split('\n');
  return { statement, shown, instruction };
}

// What the core says of sound turned 'on' or 'off'.
export function coreSaysOfSound(language, state) {
  return execFileSync(coreWords, [language, 'sound', state]).toString().trimEnd();
}

// The top left part of a picture.
export function crop(picture, width, height) {
  const data = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    data.set(picture.data.subarray(y * picture.width * 4, (y * picture.width + width) * 4), y * width * 4);
  }
  return { width, height, data };
}

// Where two pictures first differ, or null when they are the same.
export function difference(a, b) {
  if (a.width !== b.width || a.height !== b.height) return `sizes ${a.width}x${a.height} and ${b.width}x${b.height}`;
  for (let i = 0; i < a.data.length; i += 4) {
    for (let c = 0; c < 3; ++c) {
      if (a.data[i + c] !== b.data[i + c]) {
        const p = i / 4;
        return `at (${p % a.width}, ${Math.floor(p / a.width)}): ${a.data.subarray(i, i + 3)} vs ${b.data.subarray(i, i + 3)}`;
      }
    }
  }
  return null;
}

// The colours a picture holds, as "r,g,b" strings.
export function colours(picture) {
  const seen = new Set();
  for (let i = 0; i < picture.data.length; i += 4) seen.add(`${picture.data[i]},${picture.data[i + 1]},${picture.data[i + 2]}`);
  return seen;
}

// What the screen shows of the canvas, in device pixels: the pixels wholly
// inside its box.
export async function canvasOnScreen(page, ratio) {
  const box = await page.locator('#Picture1').boundingBox();
  const png = await page.screenshot({ scale: 'device' });
  const shot = readPng(png);
  const left = Math.ceil(box.x * ratio), top = Math.ceil(box.y * ratio);
  const width = Math.floor((box.x + box.width) * ratio) - left;
  const height = Math.floor((box.y + box.height) * ratio) - top;
  const data = new Uint8Array(width * height * 4);
  for (let y = 0; y < height; ++y) {
    const from = ((top + y) * shot.width + left) * 4;
    data.set(shot.data.subarray(from, from + width * 4), y * width * 4);
  }
  return { width, height, data };
}

const PNG_SIGNATURE = Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);

// An 8-bit RGB or RGBA PNG, as Chromium writes its screenshots. Bytes that
// are not a whole PNG (a file read before its browser finished it) are
// refused as such, not taken for a damaged picture.
export function readPng(png) {
  if (png.length < 8 || !PNG_SIGNATURE.equals(png.subarray(0, 8))) {
    throw new Error(`not a PNG: ${png.length} bytes beginning ${png.subarray(0, 8).toString('hex')}`);
  }
  let at = 8, width = 0, height = 0, channels = 4, ended = false;
  const compressed = [];
  while (!ended) {
    if (at + 12 > png.length) throw new Error(`a PNG cut short: ${png.length} bytes and no IEND`);
    const length = png.readUInt32BE(at), kind = png.toString('latin1', at + 4, at + 8);
    if (at + 12 + length > png.length) throw new Error(`a PNG cut short in its ${kind} chunk`);
    const body = png.subarray(at + 8, at + 8 + length);
    ended = kind === 'IEND';
    if (kind === 'IHDR') {
      width = body.readUInt32BE(0); height = body.readUInt32BE(4);
      if (body[8] !== 8 || (body[9] !== 2 && body[9] !== 6) || body[12] !== 0) throw new Error('not an 8-bit RGB(A) PNG');
      channels = body[9] === 6 ? 4 : 3;
    } else if (kind === 'IDAT') {
      compressed.push(body);
    }
    at += 12 + length;
  }
  const raw = inflateSync(Buffer.concat(compressed));
  const stride = width * channels;
  const rows = new Uint8Array(height * stride);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? rows[y * stride + x - channels] : 0;
      const b = y > 0 ? rows[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? rows[(y - 1) * stride + x - channels] : 0;
      const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
      const predicted = [0, a, b, (a + b) >> 1, pa <= pb && pa <= pc ? a : pb <= pc ? b : c][filter];
      rows[y * stride + x] = (line[x] + predicted) & 0xff;
    }
  }
  const data = new Uint8Array(width * height * 4);
  for (let i = 0, j = 0; i < rows.length; i += channels, j += 4) {
    data[j] = rows[i]; data[j + 1] = rows[i + 1]; data[j + 2] = rows[i + 2]; data[j + 3] = channels === 4 ? rows[i + 3] : 255;
  }
  return { width, height, data };
}
