// Writes the browser edition as a small site that a school can put on any
// static web server, from which a Chromebook or tablet installs it as an
// app that opens with no network: the one-file page as index.html, with a
// web app manifest and its icons, and a service worker that keeps them all.
// usage: node web-site.mjs PAGE.html SITE-FOLDER DESCRIPTION
import { createHash } from 'node:crypto';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const [pagePath, site, description] = process.argv.slice(2);
// The program's icons, from 48 pixels up (app launchers ask for no less).
const sizes = readdirSync(join(root, 'assets/icons')).map((name) => Number(/^morvane-(\d+)\.png$/.exec(name)?.[1]))
  .filter((size) => size >= 48).sort((a, b) => a - b);

// The page as it is, but for what a site adds: its manifest, and the right
// to fetch it, its icons and the service worker from the site itself.
let page = readFileSync(pagePath, 'utf8');
const policy = /content="default-src 'none';/;
if (!policy.test(page) || !page.includes('img-src data:;') || !page.includes('<link rel="icon"')) throw new Error(`${pagePath} is not the page`);
page = page.replace(policy, `content="default-src 'none'; manifest-src 'self'; worker-src 'self';`)
  .replace("img-src data:;", "img-src data: 'self';")
  .replace('<link rel="icon"', '<link rel="manifest" href="manifest.webmanifest">\n<link rel="icon"');

// The window's colour, as the design file has it, for the app's title bar.
const design = JSON.parse(readFileSync(join(root, 'src/design/design.json'), 'utf8'));
const hex = (rgb) => `#${rgb.map((c) => c.toString(16).padStart(2, '0')).join('')}`;

const manifest = {
  id: './',
  name: 'Morvane',
  short_name: 'Morvane',
  description,
  start_url: './',
  scope: './',
  display: 'standalone',
  background_color: '#f4f4f4',
  theme_color: hex(design.window.colour),
  icons: sizes.map((size) => ({ src: `icons/morvane-${size}.png`, sizes: `${size}x${size}`, type: 'image/png' })),
};

const files = ['./', 'index.html', 'manifest.webmanifest', ...manifest.icons.map((icon) => icon.src)];
const version = createHash('sha256').update(page).digest('hex').slice(0, 16);
const worker = readFileSync(join(root, 'src/web/sw.js'), 'utf8')
  .replace('@VERSION@', version).replace('@FILES@', JSON.stringify(files));

mkdirSync(join(site, 'icons'), { recursive: true });
writeFileSync(join(site, 'index.html'), page);
writeFileSync(join(site, 'manifest.webmanifest'), `${JSON.stringify(manifest, null, 2)}\n`);
writeFileSync(join(site, 'sw.js'), worker);
for (const size of sizes) {
  copyFileSync(join(root, `assets/icons/morvane-${size}.png`), join(site, `icons/morvane-${size}.png`));
}
