// The installable site (build-web/site/), as a school would serve it from a
// web address: Chromium finds nothing that keeps it from being installed as
// an app, and with the network gone the page opens again and works.
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  canvasPixels, coreAfter, crop, difference, launch, launchWithProfile, noteErrors, serveSite, type,
} from './helpers.mjs';

let browser, server, url;
before(async () => {
  browser = await launch();
  ({ server, url } = await serveSite());
});
after(async () => {
  await browser?.close();
  server?.close();
});

async function openSite(context) {
  const page = noteErrors(await context.newPage());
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
