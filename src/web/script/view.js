// The canvas: a view of the core's retained picture, drawn in the screen's
// own device pixels, copying only what changed.
function canvasView(core, canvas) {
  const [, , WIDTH, HEIGHT] = DESIGN.elements.Picture1; // in CSS pixels
  const context = canvas.getContext('2d', { alpha: false });
  let image = null; // an ImageData over the core's own pixels, not a copy
  let pixelsAt = 0; // where they are in the core's memory
  let ratio = 0; // device pixels to a canvas unit: the screen's ratio times the zoom
  let zoom = 1; // 1, or the panel's scale in full screen

  // Copies what the core changed to the canvas, or the whole picture.
  function show(everything) {
    const [x, y, w, h] = new Int32Array(core.memory.buffer, core.morvane_take_changed(), 4);
    if (!everything && (w <= 0 || h <= 0)) return;
    // The view goes stale when the core's memory grows or its picture is
    // remade, or moves (a clear and its undo give the canvas another buffer).
    const at = core.morvane_pixels();
    if (!image || image.data.byteLength === 0 || at !== pixelsAt) {
      const width = core.morvane_pixel_width(), height = core.morvane_pixel_height();
      image = new ImageData(new Uint8ClampedArray(core.memory.buffer, at, width * height * 4), width, height);
      pixelsAt = at;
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

  core.morvane_start(window.devicePixelRatio || 1);
  fit(null);
  try {
    new ResizeObserver((entries) => {
      const size = entries[0].devicePixelContentBoxSize;
      fit(size ? size[0] : null);
    }).observe(canvas, { box: 'device-pixel-content-box' });
  } catch (unsupported) {
    // Older browsers: resize and the resolution query do.
  }

  return {
    showSoon,
    // Draws the canvas again for the screen's ratio times this zoom.
    zoom(by) {
      zoom = by;
      fit(null);
    },
    fit: () => fit(null),
    ratio: () => ratio,
  };
}
