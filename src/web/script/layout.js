// Full screen: the panel as large as the screen allows; on a screen
// narrower than the panel (a phone held upright), the panel as wide as the
// page: every element on whole device pixels, the canvas drawn afresh at
// its new size. The boxes are the design's, scaled; at its own size the
// style sheet places them.
function fullScreen(panel, view, button) {
  const MARGIN = 8; // CSS pixels either side of a panel narrowed to fit
  const { window: natural, elements: boxes } = DESIGN;
  // Each element with its box: the title banner's is its heading's.
  const elements = [...panel.children].map((element) => [element, boxes[element.id || element.firstElementChild?.id]]);
  const enter = panel.requestFullscreen ?? panel.webkitRequestFullscreen;
  button.hidden = !enter;
  button.addEventListener('click', () => enter.call(panel));
  const isFull = () => (document.fullscreenElement ?? document.webkitFullscreenElement) === panel;
  function layOut() {
    const full = isFull();
    const device = window.devicePixelRatio || 1;
    const room = document.documentElement.clientWidth - 2 * MARGIN;
    const narrow = !full && room < natural.width;
    // The core draws at most so many device pixels to a unit.
    const zoom = full ? Math.min(panel.clientWidth / natural.width, panel.clientHeight / natural.height,
      DESIGN.scale.largest / device) : narrow ? room / natural.width : 1;
    const scaled = full || narrow;
    const left = full ? (panel.clientWidth - natural.width * zoom) / 2 : 0;
    const top = full ? (panel.clientHeight - natural.height * zoom) / 2 : 0;
    // Sizes in whole device pixels; places on the grid of CSS pixels that
    // falls on whole device pixels (4 at 125 %, 150 % and 175 %), where the
    // browser draws an element without moving it by a pixel.
    const grid = Number.isInteger(device) ? 1 : 4;
    const size = (v) => `${Math.round(v * device) / device}px`;
    const place = (v) => `${Math.round(v / grid) * grid}px`;
    Object.assign(panel.style, narrow ? { width: size(natural.width * zoom), height: size(natural.height * zoom) }
      : { width: '', height: '' });
    for (const [element, [x, y, width, height]] of elements) {
      Object.assign(element.style, scaled ? {
        left: place(left + x * zoom), top: place(top + y * zoom), width: size(width * zoom), height: size(height * zoom),
      } : { left: '', top: '', width: '', height: '' });
      // The instruction's text grows with it.
      if (element.id === 'Label1') {
        element.style.fontSize = scaled ? `${DESIGN.label.pixelSize * zoom}px` : '';
        element.style.lineHeight = scaled ? size(height * zoom) : '';
      }
    }
    view.zoom(zoom);
  }
  document.addEventListener('fullscreenchange', layOut);
  document.addEventListener('webkitfullscreenchange', layOut);
  // In full screen the panel has the screen's size, which can come after the
  // change (WebKit grows its window to the screen only then) or change
  // during it (a tablet turned): it is laid out again for each new size, as
  // it is on a page narrower than it.
  window.addEventListener('resize', layOut);
  // At the start only where the page may be narrower than the panel, by the
  // window's width, which needs no layout (a scroll bar is narrower than
  // the allowance): laying out the page at once delayed the first figure.
  if (window.innerWidth < natural.width + 2 * MARGIN + 24) layOut();
  return {
    leave() {
      if (document.fullscreenElement) document.exitFullscreen();
    },
  };
}
