// Writes the browser edition as one self-contained HTML file: the page, its
// style and script, the core's WebAssembly, the pictures and the icon, all
// inline, under a Content-Security-Policy that allows exactly these.
// With another script the same page is the benchmarks' reference, which
// needs no core ("-").
// usage: node web-page.mjs CORE.wasm OUT.html [SCRIPT]
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const [wasmPath, outPath, scriptPath = 'src/web/morvane.js'] = process.argv.slice(2);
// Paths are the project's, unless absolute.
const text = (path) => readFileSync(resolve(root, path), 'utf8');
const base64 = (path) => readFileSync(resolve(root, path)).toString('base64');
const hash = (source) => `'sha256-${createHash('sha256').update(source, 'utf8').digest('base64')}'`;
// Replaces @NAME@ placeholders; a function, so that '$' in values stays as it is.
const fill = (template, values) =>
  template.replace(/@([A-Z0-9_]+)@/g, (whole, name) => (name in values ? values[name] : whole));

const script = fill(text(scriptPath), { WASM: wasmPath === '-' ? '' : base64(wasmPath) });
const style = text('src/web/style.css');
const page = fill(text('src/web/page.html'), {
  SCRIPT: script,
  STYLE: style,
  SCRIPT_HASH: hash(script),
  STYLE_HASH: hash(style),
  ICON: base64('assets/morvane.ico'),
  BANNER: base64('assets/banner.gif'),
  BANNER_2X: base64('assets/banner@2x.gif'),
  CREDIT: base64('assets/credit.gif'),
  CREDIT_2X: base64('assets/credit@2x.gif'),
});
const left = page.match(/@[A-Z0-9_]+@/);
if (left) throw new Error(`nothing to put in ${left[0]}`);
writeFileSync(outPath, page);
