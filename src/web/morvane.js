// The browser edition's page: it shows the core's canvas and hands it keys.
// The core (WebAssembly, inlined below as base64) owns the figure and every
// pixel; this only passes keys in and copies the rectangle that changed out.
'use strict';

const CORE = '@WASM@';
const WIDTH = 401, HEIGHT = 177; // the canvas, in CSS pixels
const REPEAT_DELAY = 500, REPEAT_INTERVAL = 50; // a held on-screen key, in ms
const QUIET = 250; // ms between two statements to a screen reader

// What a screen reader hears after a key: the desktop program's statements,
// in Japanese where the browser's language is Japanese.
const WORDS = {
  en: {
    canvas: 'Drawing canvas', circle: 'Circle', square: 'Square', centre: 'at the centre', comma: ', ',
    right: (n) => `${n} right`, left: (n) => `${n} left`, up: (n) => `${n} up`, down: (n) => `${n} down`,
    shows: (figure, where) => `${figure}, ${where}.`,
    copies: (n) => (n === 1 ? '1 copy in the trail.' : `${n} copies in the trail.`),
    cleared: 'Trail cleared.',
    refused: (way) => `Cannot move further ${way}.`,
    ways: { 7: 'up-left', 8: 'up', 9: 'up-right', 4: 'left', 6: 'right', 1: 'down-left', 2: 'down', 3: 'down-right' },
    sentences: (first, second) => `${first} ${second}`,
  },
  ja: {
    canvas: '描画キャンバス', circle: '円', square: '正方形', centre: '中央', comma: '、',
    right: (n) => `右に${n}`, left: (n) => `左に${n}`, up: (n) => `上に${n}`, down: (n) => `下に${n}`,
    shows: (figure, where) => `${figure}、${where}。`,
    copies: (n) => `跡に図形${n}個。`,
    cleared: '跡を消しました。',
    refused: (way) => `これ以上${way}へは動けません。`,
    ways: { 7: '左上', 8: '上', 9: '右上', 4: '左', 6: '右', 1: '左下', 2: '下', 3: '右下' },
    sentences: (first, second) => `${first}${second}`,
  },
};
const language = /^ja\b/i.test(navigator.language) ? 'ja' : 'en';
const words = WORDS[language];

async function startCore() {
  const bytes = Uint8Array.from(atob(CORE), (c) => c.charCodeAt(0));
  const { instance } = await WebAssembly.instantiate(bytes, {
    env: { emscripten_notify_memory_growth() {} },
    wasi_snapshot_preview1: {
      proc_exit(status) { throw new Error(`Morvane's core stopped (${status})`); },
    },
  });
  instance.exports._initialize();
  return instance.exports;
}

startCore().then((core) => {
  const canvas = document.getElementById('Picture1');
  const context = canvas.getContext('2d', { alpha: false });
  let image = null; // an ImageData over the core's own pixels, not a copy
  let ratio = 0;

  // Copies what the core changed to the canvas, or the whole picture.
  function show(everything) {
    const [x, y, w, h] = new Int32Array(core.memory.buffer, core.morvane_take_changed(), 4);
    if (!everything && (w <= 0 || h <= 0)) return;
    // The view goes stale when the core's memory grows or its picture is remade.
    if (!image || image.data.byteLength === 0) {
      const width = core.morvane_pixel_width(), height = core.morvane_pixel_height();
      const pixels = new Uint8ClampedArray(core.memory.buffer, core.morvane_pixels(), width * height * 4);
      image = new ImageData(pixels, width, height);
    }
    if (everything) context.putImageData(image, 0, 0);
    else context.putImageData(image, 0, 0, x, y, w, h);
  }

  // The canvas holds the screen's own device pixels, and the core draws at
  // the screen's ratio, so nothing is resampled. The browser reports the
  // canvas's exact size in device pixels where it can (a browser that
  // emulates a ratio may report another's: that is not taken).
  function fit(deviceSize) {
    const now = window.devicePixelRatio || 1;
    const exact = deviceSize && Math.abs(deviceSize.inlineSize - WIDTH * now) < 1
      && Math.abs(deviceSize.blockSize - HEIGHT * now) < 1;
    const width = exact ? deviceSize.inlineSize : Math.round(WIDTH * now);
    const height = exact ? deviceSize.blockSize : Math.round(HEIGHT * now);
    if (now === ratio && width === canvas.width && height === canvas.height) return;
    if (now !== ratio) core.morvane_set_ratio(now);
    ratio = now;
    canvas.width = width; // which clears it
    canvas.height = height;
    image = null;
    show(true);
    watchRatio();
  }

  let query = null;
  function watchRatio() {
    if (query) query.removeEventListener('change', onRatioChange);
    query = window.matchMedia(`(resolution: ${ratio}dppx)`);
    query.addEventListener('change', onRatioChange);
  }
  function onRatioChange() { fit(null); }

  // What the canvas shows, in words.
  function describe() {
    const right = core.morvane_steps_right(), up = core.morvane_steps_up();
    const where = [];
    if (right) where.push(right > 0 ? words.right(right) : words.left(-right));
    if (up) where.push(up > 0 ? words.up(up) : words.down(-up));
    const figure = core.morvane_is_square() ? words.square : words.circle;
    return words.sentences(words.shows(figure, where.join(words.comma) || words.centre), words.copies(core.morvane_copies()));
  }

  // A statement goes out at once, or when the last has had its time: a held
  // key does not flood the speech, and the last word is always said. It is
  // worded only when it goes out, so a key repeat costs no words never heard.
  const status = document.getElementById('status');
  status.lang = language;
  let pending = null, quiet = null;
  function say(statement) {
    pending = statement;
    if (!quiet) publish();
  }
  function publish() {
    status.textContent = pending();
    pending = null;
    quiet = setTimeout(() => {
      quiet = null;
      if (pending !== null) publish();
    }, QUIET);
  }

  function press(key) {
    const code = key.charCodeAt(0);
    const move = core.morvane_move_allowed(code);
    core.morvane_key(code);
    show(false);
    if (move < 0) say(() => words.sentences(words.refused(words.ways[key]), describe()));
    else if (move > 0 || key === '0') say(describe);
    else if (key === '5') say(() => words.sentences(words.cleared, describe()));
  }

  core.morvane_start(window.devicePixelRatio || 1);
  fit(null);
  canvas.setAttribute('aria-label', words.canvas);
  window.addEventListener('resize', () => fit(null));
  try {
    new ResizeObserver((entries) => {
      const size = entries[0].devicePixelContentBoxSize;
      fit(size ? size[0] : null);
    }).observe(canvas, { box: 'device-pixel-content-box' });
  } catch (unsupported) {
    // Older browsers: resize and the resolution query do.
  }

  // Keys act wherever the focus is. A digit from the numeric keypad types
  // its digit when Num Lock is on; with Ctrl, Alt or Meta held a key is the
  // browser's shortcut; keys composing text for an input method are the
  // input method's. Shift only chooses what is typed.
  document.addEventListener('keydown', (event) => {
    if (event.isComposing || event.keyCode === 229) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (event.key.length === 1) press(event.key);
  });

  // The on-screen keypad: a press acts once; held, it repeats as a held key
  // does, until it is released, cancelled or left.
  let repeat = null;
  function stopRepeat() {
    clearTimeout(repeat);
    clearInterval(repeat);
    repeat = null;
  }
  for (const button of document.querySelectorAll('#keypad button')) {
    const key = button.dataset.key;
    button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault(); // no focus change, no text selection
      stopRepeat();
      press(key);
      repeat = setTimeout(() => { repeat = setInterval(() => press(key), REPEAT_INTERVAL); }, REPEAT_DELAY);
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(end, stopRepeat);
    // Enter or Space on a focused key: a click that no pointer made.
    button.addEventListener('click', (event) => { if (event.detail === 0) press(key); });
  }
  window.addEventListener('blur', stopRepeat);

  window.morvaneReady = performance.now(); // when the first figure was drawn
}).catch((error) => {
  document.getElementById('Picture1').replaceWith(Object.assign(document.createElement('p'), {
    textContent: `Morvane cannot start in this browser: ${error.message}`,
  }));
  throw error;
});
