// Writes the browser edition as one self-contained HTML file: the page, its
// style and script, the core's WebAssembly, the pictures and the icon, all
// inline, under a Content-Security-Policy that allows exactly these.
// The page's script is src/web/script/, a file a job, put together in the
// order below. With another script the same page is the benchmarks'
// reference, which needs no core ("-").
// usage: node web-page.mjs CORE.wasm OUT.html [SCRIPT]
import { createHash } from 'node:crypto';
import { deflateRawSync } from 'node:zlib';
import { readFileSync, writeFileSync } from 'node:fs';
import { dirname, join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const [wasmPath, outPath, scriptPath] = process.argv.slice(2);
const SCRIPTS = ['core', 'words', 'view', 'speech', 'input', 'picture', 'lesson', 'replay', 'sound', 'layout', 'main']
  .map((name) => `src/web/script/${name}.js`);
// Paths are the project's, unless absolute.
const text = (path) => readFileSync(resolve(root, path), 'utf8');
const base64 = (path) => readFileSync(resolve(root, path)).toString('base64');
const hash = (source) => `'sha256-${createHash('sha256').update(source, 'utf8').digest('base64')}'`;
// Replaces @NAME@ placeholders; a function, so that '$' in values stays as it is.
const fill = (template, values) =>
  template.replace(/@([A-Z0-9_]+)@/g, (whole, name) => (name in values ? values[name] : whole));

// The window's design, kept once for both editions: the panel's boxes and
// colours and the instruction's face as style rules, and what the script
// needs of it as a constant.
const design = JSON.parse(text('src/design/design.json'));
const rgb = ([red, green, blue]) => `rgb(${red}, ${green}, ${blue})`;
const px = (v) => `${v}px`;
const box = ([left, top, width, height]) => `left: ${px(left)}; top: ${px(top)}; width: ${px(width)}; height: ${px(height)};`;
const { Image2, Picture1, Label1, Image1 } = design.elements;
const fonts = design.label.fonts.map((family) => (/^[\w-]+$/.test(family) ? family : `"${family}"`));
const designStyle = `/* From src/design/design.json. */
:root { --window-width: ${px(design.window.width)}; }
#Form1 {
  width: ${px(design.window.width)}; height: ${px(design.window.height)}; background: ${rgb(design.window.colour)};
  --canvas-colour: ${rgb(design.canvas.background)};
}
#Form1 > h1 { ${box(Image2)} }
#Picture1, #failure { ${box(Picture1)} }
#Label1 {
  ${box(Label1)} line-height: ${px(Label1[3])}; background: ${rgb(design.label.background)};
  font: bold ${px(design.label.pixelSize)} ${[...fonts, 'sans-serif'].join(', ')};
}
#Image1 { ${box(Image1)} }
`;

// The file carries no comments and no indentation: they are for whoever
// reads the sources, and would take a tenth of the file's budget. Whole
// comment lines and lines' leading blanks go from the script (none of its
// strings spans lines), comment blocks from the style.
const uncommented = (source) => source.replace(/^[ \t]*\/\/.*\n/gm, '').replace(/^[ \t]+/gm, '');
const script = fill((scriptPath ? [scriptPath] : SCRIPTS).map(text).map(uncommented).join('\n'), {
  // Compressed, as base64 cannot be: the core takes a third of the file as
  // it is, under a sixth deflated.
  WASM: wasmPath === '-' ? '' : deflateRawSync(readFileSync(resolve(root, wasmPath)), { level: 9 }).toString('base64'),
  DESIGN: JSON.stringify({
    window: design.window, elements: design.elements, label: { pixelSize: design.label.pixelSize },
    statementInterval: design.statementInterval, scale: design.scale, keyRepeat: design.keyRepeat, replay: design.replay,
    sound: { sampleRate: design.sound.sampleRate },
  }),
});
const style = `${designStyle}${text('src/web/style.css')}`.replace(/\/\*[^]*?\*\/\n?/g, '');
const page = fill(text('src/web/page.html'), {
  IMAGE2_WIDTH: Image2[2], IMAGE2_HEIGHT: Image2[3],
  PICTURE1_WIDTH: Picture1[2], PICTURE1_HEIGHT: Picture1[3],
  IMAGE1_WIDTH: Image1[2], IMAGE1_HEIGHT: Image1[3],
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
