// The core, compiled to WebAssembly, deflated and inlined below as base64: it owns the
// lesson (the figure, every pixel, the words a screen reader hears); the
// rest of the page only passes keys in and shows what comes out.
'use strict';

const CORE = '@WASM@';
// The window's design, from the same file as the desktop program's.
const DESIGN = @DESIGN@;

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
  // The browser's own inflater, as a stream that the engine compiles as it
  // comes.
  const inflated = new Blob([bytes]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
  const { instance } = await WebAssembly.instantiateStreaming(
    new Response(inflated, { headers: { 'content-type': 'application/wasm' } }), {
      env: {
        emscripten_notify_memory_growth() {},
        // The browser's Math for the C library's (JavaScript's % is C's fmod).
        host_sin: Math.sin, host_cos: Math.cos, host_exp: Math.exp, host_pow: Math.pow, host_fmod: (x, y) => x % y,
      },
      wasi_snapshot_preview1: {
        proc_exit(status) { throw new Error(`Morvane's core stopped (${status})`); },
      },
    });
  instance.exports._initialize();
  return instance.exports;
}

// Text the core worded, from its UTF-8 at a place in its memory.
const utf8 = new TextDecoder();
const wordedBy = (core, at) => utf8.decode(new Uint8Array(core.memory.buffer, at, core.morvane_words_length()));

// The first language there are words for among preferences, most wanted
// first ('es-MX,en'): as the core decides for the desktop program's locale.
function languageOf(core, preferences) {
  const bytes = new TextEncoder().encode(preferences).subarray(0, core.morvane_tag_capacity());
  new Uint8Array(core.memory.buffer, core.morvane_tag(), bytes.length).set(bytes);
  return LANGUAGES[core.morvane_language(bytes.length)];
}
