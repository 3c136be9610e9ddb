// The installable site (build-web/site/), as a school would serve it from a
// web address: Chromium finds nothing that keeps it from being installed as
// an app, and with the network gone the page opens again and works.
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { dirname, extname, join } from 'node:path';
import { after, before, test } from 'node:test';
import { canvasPixels, coreAfter, crop, difference, launch, launchWithProfile, pagePath, type } from './helpers.mjs';

const site = join(dirname(pagePath), 'site');
const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

let browser, server, url;
before(async () => {
  browser = await launch();
  // A plain static server; down, it answers nothing but errors.
  server = createServer((request, response) => {
    const path = new URL(request.url, 'http://server').pathname;
    const file = join(site, path.endsWith('/') ? `${path}index.html` : path);
    if (server.down || !file.startsWith(site) || !existsSync(file)) {
      response.writeHead(server.down ? 503 : 404);
      response.end();
      return;
    }
    response.writeHead(200, { 'content-type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  url = `http://127.0.0.1:${server.address().port}/`;
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function openSite(context) {
  const page = await context.newPage();
  page.errors = [];
  page.on('console', (message) => { if (message.type() === 'error') page.errors.push(message.text()); });
  page.on('pageerror', (error) => page.errors.push(error.message));
  await page.goto(url);
  await page.waitForFunction(() => window.morvaneReady);
  // Installed and in charge of the page.
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller);
  return page;
}

async function works(page, keys) {
  await type(page, keys);
  const canvas = await canvasPixels(page);
  return difference(canvas, crop(coreAfter(keys), canvas.width, canvas.height)) === null;
}

test('from a web address it can be installed as an app: a manifest with its icons, no installability errors', async () => {
  const profile = mkdtempSync(join(tmpdir(), 'morvane-profile-'));
  const context = await launchWithProfile(profile);
  const page = await openSite(context);
  const devtools = await context.newCDPSession(page);
  const manifest = await devtools.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  assert.equal(JSON.parse(manifest.data).name, 'Morvane');
  const { installabilityErrors } = await devtools.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  assert.ok(await works(page, '663'));
  assert.deepEqual(page.errors, []);
  await context.close();
  rmSync(profile, { recursive: true, force: true });
});

test('with the network gone, and with the server gone, it opens again and works', async () => {
  const context = await browser.newContext();
  const page = await openSite(context);
  await context.setOffline(true);
  await page.reload();
  await page.waitForFunction(() => window.morvaneReady);
  assert.ok(await works(page, '6660'));
  await context.setOffline(false);
  server.down = true;
  try {
    await page.reload();
    await page.waitForFunction(() => window.morvaneReady);
    assert.ok(await works(page, '99'));
  } finally {
    server.down = false;
  }
  assert.deepEqual(page.errors, []);
  await context.close();
});
