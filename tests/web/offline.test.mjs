// One file that needs nothing else: no request of any kind, a policy that
// forbids connections, no error in the console, from a folder, from a web
// server and after a reload.
import assert from 'node:assert/strict';
import { readFileSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { after, before, test } from 'node:test';
import { canvasPixels, coreAfter, crop, difference, launch, openPage, pagePath, pageUrl, type } from './helpers.mjs';

let browser, server, serverUrl;
before(async () => {
  browser = await launch();
  const html = readFileSync(pagePath);
  server = createServer((request, response) => {
    server.requests.push(request.url);
    if (request.url === '/morvane.html') {
      response.writeHead(200, { 'content-type': 'text/html; charset=utf-8' });
      response.end(html);
    } else {
      response.writeHead(404);
      response.end();
    }
  });
  server.requests = [];
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  serverUrl = `http://127.0.0.1:${server.address().port}/morvane.html`;
});
after(async () => {
  await browser?.close();
  server?.close();
});

// Keys typed after a lesson already on the canvas show the picture of both.
async function works(page, keys, before = '') {
  await type(page, keys);
  const canvas = await canvasPixels(page);
  return difference(canvas, crop(coreAfter(before + keys), canvas.width, canvas.height)) === null;
}

// The program in 96 KiB, and the words of each language beyond English and
// Japanese (po/LINGUAS, and the tests' pseudo-language) in 2.5 KiB more.
const languages = readFileSync(new URL('../../po/LINGUAS', import.meta.url), 'utf8').split('\n')
  .filter((line) => !line.startsWith('#')).join(' ').split(/\s+/).filter(Boolean).length + 2;
test('the file is one self-contained page of at most 96 KiB, and 2.5 KiB a language beyond English and Japanese', () => {
  const size = statSync(pagePath).size;
  assert.ok(size <= (96 + 2.5 * (languages - 2)) * 1024, `${size} bytes for ${languages} languages`);
  const html = readFileSync(pagePath, 'utf8');
  // Nothing it refers to lives anywhere but in it.
  assert.doesNotMatch(html, /\b(src|href|srcset)="(?!data:)/);
  assert.doesNotMatch(html, /https?:\/\//);
});

for (const [where, url] of [['from a folder', () => pageUrl], ['from a web server', () => serverUrl]]) {
  test(`${where}: it works with every request but the page's own refused, and after a reload`, async () => {
    const context = await browser.newContext();
    const requests = [];
    await context.route('**/*', (route) => {
      const asked = route.request().url();
      if (asked === url()) return route.continue();
      requests.push(asked);
      return route.abort();
    });
    context.on('request', (request) => { if (request.url() !== url()) requests.push(request.url()); });
    const errors = [];
    const page = await context.newPage();
    page.on('console', (message) => { if (message.type() === 'error') errors.push(message.text()); });
    page.on('pageerror', (error) => errors.push(error.message));
    server.requests.length = 0;
    await page.goto(url());
    await page.waitForFunction(() => window.morvaneReady);
    assert.ok(await works(page, '6663'));
    // Saving and copying the picture hand it over without a request.
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    for (const name of ['Save picture', 'Save as SVG']) {
      await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name }).click()]);
    }
    await page.getByRole('button', { name: 'Copy picture' }).click();
    await page.waitForFunction(() => document.getElementById('status').textContent === 'Picture copied.');
    // The address holds the lesson, which a reload opens again.
    await page.waitForFunction(() => location.hash === '#keys=6663');
    await page.reload();
    await page.waitForFunction(() => window.morvaneReady);
    assert.ok(await works(page, '99', '6663'));
    assert.deepEqual(requests, []);
    assert.deepEqual(errors, []);
    if (where === 'from a web server') assert.deepEqual(server.requests, ['/morvane.html', '/morvane.html']);
    await context.close();
  });
}

test('its security policy forbids every connection, and the page still runs', async () => {
  const page = await openPage(browser, { url: serverUrl });
  const policy = await page.evaluate(() =>
    document.querySelector('meta[http-equiv="Content-Security-Policy"]').content);
  assert.match(policy, /default-src 'none'/);
  assert.match(policy, /connect-src 'none'/);
  assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'/);
  server.requests.length = 0;
  const refused = await page.evaluate(async () => {
    try {
      await fetch('/anything');
      return false;
    } catch {
      return true;
    }
  });
  assert.ok(refused, 'a fetch got through');
  assert.deepEqual(server.requests, []);
  assert.ok(await works(page, '0'));
});
