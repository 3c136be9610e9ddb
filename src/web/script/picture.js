// The picture taken out: drawn afresh by the core from the trail, as a PNG
// at twice the canvas's size or what the screen shows if that is more, or
// as an SVG drawing. Made here and handed over as a file or to the
// clipboard: nothing goes over the network.
function pictureCommands(core, view, buttons, { said, t }) {
  function pngBlob() {
    const at = core.morvane_picture(view.ratio());
    const width = core.morvane_picture_width(), height = core.morvane_picture_height();
    const out = document.createElement('canvas');
    out.width = width;
    out.height = height;
    const pixels = new Uint8ClampedArray(core.memory.buffer, at, width * height * 4).slice();
    core.morvane_taken();
    out.getContext('2d').putImageData(new ImageData(pixels, width, height), 0, 0);
    return new Promise((resolve) => out.toBlob(resolve, 'image/png'));
  }
  function svgBlob() {
    const bytes = new Uint8Array(core.memory.buffer, core.morvane_svg(), core.morvane_svg_length()).slice();
    core.morvane_taken();
    return new Blob([bytes], { type: 'image/svg+xml' });
  }
  buttons.save.addEventListener('click', async () => download(await pngBlob(), 'morvane.png'));
  buttons['save-svg'].addEventListener('click', () => download(svgBlob(), 'morvane.svg'));
  // A browser that cannot put a picture on the clipboard shows no button for it.
  buttons.copy.hidden = !(navigator.clipboard?.write && window.ClipboardItem);
  buttons.copy.addEventListener('click', () => {
    navigator.clipboard.write([new ClipboardItem({ 'image/png': pngBlob() })])
      .then(() => said(t('Picture copied.')), () => said(t('The picture could not be copied.')));
  });
}

// A file handed to the browser, as its downloads are.
function download(blob, name) {
  const link = Object.assign(document.createElement('a'), { href: URL.createObjectURL(blob), download: name });
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000); // once the browser has it
}
