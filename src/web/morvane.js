// The browser edition's page: it shows the core's canvas and hands it keys.
// The core (WebAssembly, inlined below as base64) owns the figure and every
// pixel; this only passes keys in and copies the rectangle that changed out.
'use strict';

const CORE = '@WASM@';
const WIDTH = 401, HEIGHT = 177; // the canvas, in CSS pixels
const REPEAT_DELAY = 500, REPEAT_INTERVAL = 50; // a held on-screen key, in ms
const QUIET = 250; // ms between two statements to a screen reader

// The page's own words, in Japanese where the browser's language is
// Japanese; what a screen reader hears of the canvas is worded by the core,
// as in the desktop program.
const WORDS = {
  en: {
    canvas: 'Drawing', instruction: 'Press 0 to 9',
    buttons: { save: 'Save picture', 'save-svg': 'Save as SVG', copy: 'Copy picture', 'full-screen': 'Full screen' },
    picture: 'Picture', copied: 'Picture copied.', notCopied: 'The picture could not be copied.',
  },
  ja: {
    canvas: '描画', instruction: '0から9を押そう',
    buttons: { save: '画像を保存', 'save-svg': 'SVGで保存', copy: '画像をコピー', 'full-screen': '全画面表示' },
    picture: '画像', copied: '画像をコピーしました。', notCopied: '画像をコピーできませんでした。',
  },
};
const language = /^ja\b/i.test(navigator.language) ? 'ja' : 'en';
const words = WORDS[language];
const CORE_LANGUAGE = { en: 0, ja: 1 }[language]; // as the core numbers them

async function startCore() {
  // The browser's own base64 decoder where it has one; else a plain loop,
  // as Uint8Array.from with a function costs 2 to 3 ms (Chromium, WebKit)
  // on the way to the first figure.
  let bytes = Uint8Array.fromBase64?.(CORE);
  if (!bytes) {
    const text = atob(CORE);
    bytes = new Uint8Array(text.length);
    for (let i = 0; i < text.length; ++i) bytes[i] = text.charCodeAt(i);
  }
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
  let ratio = 0; // device pixels to a canvas unit: the screen's ratio times the zoom
  let zoom = 1; // 1, or the panel's scale in full screen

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
  // the screen's ratio times the zoom, so nothing is resampled. The browser
  // reports the canvas's exact size in device pixels where it can (a browser
  // that emulates a ratio may report another's: that is not taken).
  function fit(deviceSize) {
    const now = (window.devicePixelRatio || 1) * zoom;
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
    query = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    query.addEventListener('change', onRatioChange);
  }
  function onRatioChange() { fit(null); }

  // What the core worded for a screen reader, from its UTF-8.
  const utf8 = new TextDecoder();
  const worded = (at) => utf8.decode(new Uint8Array(core.memory.buffer, at, core.morvane_words_length()));
  const describe = () => worded(core.morvane_description(CORE_LANGUAGE));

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
    // Orca drops words that are the same as the last it was given, even
    // when a key cut those off unheard (a move refused twice, the last of a
    // held key's): the same words again end in a no-break space, which no
    // voice reads.
    const text = pending();
    status.textContent = text === status.textContent ? `${text}\u00a0` : text;
    canvas.setAttribute('aria-description', describe()); // for a learner who asks
    pending = null;
    quiet = setTimeout(() => {
      quiet = null;
      if (pending !== null) publish();
    }, QUIET);
  }

  // What keys change is copied to the canvas once a frame, just before the
  // frame is drawn: keys faster than frames (a storm, a quick repeat) cost
  // one copy between them, which in WebKit is most of a key's cost (some
  // 60 µs a copy, whatever its size, against 1 to 2 µs in Chromium and
  // Firefox). A single key shows in the same frame as if copied at once.
  let copying = 0;
  function showSoon() {
    copying ||= requestAnimationFrame(() => {
      copying = 0;
      show(false);
    });
  }

  // The last key that did something, worded only if its statement goes out.
  let happened = 0, byKey = 0;
  const keyStatement = () => worded(core.morvane_statement(happened, byKey, CORE_LANGUAGE));
  function press(code) {
    const happening = core.morvane_key(code);
    showSoon();
    if (!happening) return;
    happened = happening;
    byKey = code;
    say(keyStatement);
  }

  core.morvane_start(window.devicePixelRatio || 1);
  fit(null);
  canvas.setAttribute('aria-label', words.canvas);
  canvas.setAttribute('aria-description', describe());
  // The instruction is read as what it says, in words and in the reader's
  // language, not as its characters ("0 tilde 9").
  const instruction = document.getElementById('Label1');
  instruction.setAttribute('aria-label', words.instruction);
  instruction.lang = language;
  outlineMadeUpBold(instruction);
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
  // A digit, and "/" and "'", which open Firefox's find bar (the keypad's
  // "/" among them), are the page's own: the browser does nothing with them.
  // Each of an event's fields is a call into the browser: the key is read
  // once, and a key that types nothing is done with at once.
  const OWN = "0123456789/'";
  document.addEventListener('keydown', (event) => {
    const { key } = event;
    if (key.length !== 1) {
      if (key === 'Escape' && document.fullscreenElement) document.exitFullscreen();
      return;
    }
    if (event.isComposing || event.keyCode === 229) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (OWN.includes(key)) event.preventDefault();
    press(key.charCodeAt(0));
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
    const key = button.dataset.key.charCodeAt(0);
    button.addEventListener('pointerdown', (event) => {
      if (event.button !== 0) return;
      event.preventDefault(); // no focus change, no text selection
      // A touch holds on to the key it began on, and some engines (Firefox)
      // then tell of no leaving until the finger lifts: let it go, so that
      // a finger sliding off stops the repeat in every engine.
      if (button.hasPointerCapture(event.pointerId)) button.releasePointerCapture(event.pointerId);
      stopRepeat();
      press(key);
      repeat = setTimeout(() => { repeat = setInterval(() => press(key), REPEAT_INTERVAL); }, REPEAT_DELAY);
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(end, stopRepeat);
    // Enter or Space on a focused key: a click that no pointer made.
    button.addEventListener('click', (event) => { if (event.detail === 0) press(key); });
  }
  window.addEventListener('blur', stopRepeat);

  // The picture taken out: drawn afresh by the core from the trail, as a
  // PNG at twice the canvas's size or what the screen shows if that is more,
  // or as an SVG drawing. Made here and handed over as a file or to the
  // clipboard: nothing goes over the network.
  function pngBlob() {
    const at = core.morvane_picture(ratio);
    const width = core.morvane_picture_width(), height = core.morvane_picture_height();
    const out = document.createElement('canvas');
    out.width = width;
    out.height = height;
    const pixels = new Uint8ClampedArray(core.memory.buffer, at, width * height * 4).slice();
    out.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    return new Promise((resolve) => out.toBlob(resolve, 'image/png'));
  }
  function svgBlob() {
    const bytes = new Uint8Array(core.memory.buffer, core.morvane_svg(), core.morvane_svg_length()).slice();
    return new Blob([bytes], { type: 'image/svg+xml' });
  }
  function download(blob, name) {
    const link = Object.assign(document.createElement('a'), { href: URL.createObjectURL(blob), download: name });
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000); // once the browser has it
  }
  const buttons = Object.fromEntries([...document.querySelectorAll('#picture button')].map((b) => [b.id, b]));
  for (const [id, button] of Object.entries(buttons)) button.textContent = words.buttons[id];
  document.getElementById('picture').setAttribute('aria-label', words.picture);
  buttons.save.addEventListener('click', async () => download(await pngBlob(), 'morvane.png'));
  buttons['save-svg'].addEventListener('click', () => download(svgBlob(), 'morvane.svg'));
  // A browser that cannot put a picture on the clipboard shows no button for it.
  buttons.copy.hidden = !(navigator.clipboard?.write && window.ClipboardItem);
  buttons.copy.addEventListener('click', () => {
    navigator.clipboard.write([new ClipboardItem({ 'image/png': pngBlob() })])
      .then(() => say(() => words.copied), () => say(() => words.notCopied));
  });

  // Full screen: the panel as large as the screen allows, every element on
  // whole device pixels, the canvas drawn afresh at its new size.
  const panel = document.getElementById('Form1');
  const elements = [...panel.children];
  // The elements' boxes as the style sheet places them, measured the first
  // time they are needed rather than while the page opens.
  let natural = null;
  function measure() {
    natural ??= {
      width: panel.offsetWidth, height: panel.offsetHeight,
      boxes: elements.map((element) => ({
        left: element.offsetLeft, top: element.offsetTop, width: element.offsetWidth, height: element.offsetHeight,
        // The instruction's text grows with it.
        text: element.id === 'Label1',
        font: parseFloat(getComputedStyle(element).fontSize), line: parseFloat(getComputedStyle(element).lineHeight),
      })),
    };
    return natural;
  }
  const enter = panel.requestFullscreen ?? panel.webkitRequestFullscreen;
  buttons['full-screen'].hidden = !enter;
  buttons['full-screen'].addEventListener('click', () => {
    measure();
    enter.call(panel);
  });
  const isFull = () => (document.fullscreenElement ?? document.webkitFullscreenElement) === panel;
  function layOut() {
    const full = isFull();
    const device = window.devicePixelRatio || 1;
    const { width: panelWidth, height: panelHeight, boxes } = measure();
    // The core draws at most 8 device pixels to a unit.
    zoom = full ? Math.min(panel.clientWidth / panelWidth, panel.clientHeight / panelHeight, 8 / device) : 1;
    const left = (panel.clientWidth - panelWidth * zoom) / 2, top = (panel.clientHeight - panelHeight * zoom) / 2;
    // Sizes in whole device pixels; places on the grid of CSS pixels that
    // falls on whole device pixels (4 at 125 %, 150 % and 175 %), where the
    // browser draws an element without moving it by a pixel.
    const grid = Number.isInteger(device) ? 1 : 4;
    const size = (v) => `${Math.round(v * device) / device}px`;
    const place = (v) => `${Math.round(v / grid) * grid}px`;
    elements.forEach((element, i) => {
      const box = boxes[i];
      Object.assign(element.style, full ? {
        left: place(left + box.left * zoom), top: place(top + box.top * zoom),
        width: size(box.width * zoom), height: size(box.height * zoom),
      } : { left: '', top: '', width: '', height: '' });
      if (box.text) {
        element.style.fontSize = full ? `${box.font * zoom}px` : '';
        element.style.lineHeight = full ? size(box.line * zoom) : '';
      }
    });
    fit(null);
  }
  document.addEventListener('fullscreenchange', layOut);
  document.addEventListener('webkitfullscreenchange', layOut);
  // In full screen the panel has the screen's size, which can come after the
  // change (WebKit grows its window to the screen only then) or change
  // during it (a tablet turned): it is laid out again for each new size.
  window.addEventListener('resize', () => (isFull() ? layOut() : fit(null)));

  // The panel is an application to a screen reader, which then passes it
  // the keys instead of taking them as its own commands (Orca takes 1 to 6
  // for headings when it reads a page), so it holds the focus: from the
  // start, and again after a click on the page around it. It sits inside
  // another application: Orca 43 takes a focused application alone for a
  // page of its own, and reads it as one.
  const holdFocus = () => panel.focus({ preventScroll: true });
  holdFocus();
  document.addEventListener('click', () => { if (document.activeElement === document.body) holdFocus(); });
  // A screen reader says what the canvas shows once the page has opened.
  const opened = () => say(describe);
  if (document.readyState === 'complete') opened();
  else window.addEventListener('load', opened);

  window.morvaneReady = performance.now(); // when the first figure was drawn

  // Served as the installable site (build-web/site/), the page keeps itself
  // for use with no network; the one file, opened from a folder, has no
  // manifest and asks for nothing.
  // Without it the page works as it does now, only not offline.
  if (document.querySelector('link[rel=manifest]')) navigator.serviceWorker?.register('sw.js').catch(() => {});
}).catch((error) => {
  failed('Morvane cannot start in this browser', error);
  throw error;
});

// A bold that the engine makes up by drawing the face twice, a hair apart,
// widens the text, which tells it from a real bold face (not made up, so
// not widened) and from an emboldened outline (not widened): such a label
// is drawn outlined instead (see the style sheet).
function outlineMadeUpBold(label) {
  const text = label.firstElementChild;
  const plain = Object.assign(text.cloneNode(true), { ariaHidden: 'true' });
  plain.style.cssText = 'position: absolute; visibility: hidden; font-synthesis: none';
  label.append(plain);
  if (text.getBoundingClientRect().width > plain.getBoundingClientRect().width + 0.5) label.classList.add('outlined');
  plain.remove();
}

// A failure shows where the canvas was, in the page's own box, instead of a
// canvas that no longer answers: at start, or in any handler afterwards.
function failed(what, error) {
  const message = Object.assign(document.createElement('p'), {
    id: 'failure', textContent: `${what}: ${error?.message ?? error}`,
  });
  message.setAttribute('role', 'alert');
  document.getElementById('Picture1')?.replaceWith(message);
}
window.addEventListener('error', (event) => {
  if (!document.getElementById('failure')) failed('Morvane stopped', event.error ?? event.message);
});
