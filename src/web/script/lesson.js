// A lesson kept and handed round, as its keys: the address follows it, so
// that a bookmark or a copied address keeps it; a link opens it; a lesson
// file saves it and opens it again, chosen or dropped on the page; and the
// sweep as an animated GIF. All made here: nothing goes over the network.
function lessonCommands(core, view, buttons, { shown, said, notice, t, language }) {
  const CORE_LANGUAGE = LANGUAGES.indexOf(language);
  const LARGEST_FILE = core.morvane_largest_lesson_file();
  const written = (at) => utf8.decode(new Uint8Array(core.memory.buffer, at, core.morvane_written_length()));
  // Bytes into the core's room for them (which may grow its memory first).
  function give(bytes) {
    const at = core.morvane_given(bytes.length);
    new Uint8Array(core.memory.buffer, at, bytes.length).set(bytes);
  }
  // A lesson opened, or why not: the lesson on the canvas is then untouched.
  function opened(problem) {
    if (problem) {
      notice(wordedBy(core, core.morvane_problem(CORE_LANGUAGE, problem)));
      return;
    }
    notice('');
    shown();
  }

  // The address: rewritten in place (no entry in the history a key), at
  // most twice a second, as browsers throttle pages that rewrite it faster.
  // A language a link names (lang=) stays in it beside the lesson.
  const base = () => location.href.split('#')[0];
  const linkNow = () => written(core.morvane_link());
  const parts = () => location.hash.slice(1).split('&').filter(Boolean);
  const lessonPart = () => parts().filter((part) => !part.startsWith('lang=')).join('&');
  let following = 0;
  function follow() {
    clearTimeout(following);
    following = 0;
    if (core.morvane_replaying()) return; // the lesson part-way, until it stops
    const fragment = [...parts().filter((part) => part.startsWith('lang=')),
      ...(core.morvane_can_undo() ? [linkNow()] : [])].join('&');
    if (fragment !== location.hash.slice(1)) history.replaceState(history.state, '', base() + (fragment && `#${fragment}`));
  }
  function followSoon() { following ||= setTimeout(follow, 500); }
  window.addEventListener('pagehide', follow);

  function openLink() {
    const link = lessonPart();
    if (!link || link === linkNow()) return;
    give(new TextEncoder().encode(link));
    // A link that is not a lesson leaves the lesson as it was: at the
    // start, the start picture.
    opened(core.morvane_open_link());
  }
  window.addEventListener('hashchange', openLink);

  async function openFile(file) {
    let bytes;
    try {
      // One byte past the limit tells a file too large, however large.
      bytes = new Uint8Array(await file.slice(0, LARGEST_FILE + 1).arrayBuffer());
    } catch (unreadable) { // a folder, a file gone
      notice(t('The file cannot be read.'));
      return;
    }
    give(bytes);
    opened(core.morvane_open_file());
  }
  const chooser = Object.assign(document.createElement('input'), { type: 'file', accept: '.morvane' });
  chooser.addEventListener('change', () => {
    if (chooser.files[0]) openFile(chooser.files[0]);
    chooser.value = '';
  });
  buttons['open-lesson'].addEventListener('click', () => chooser.click());
  document.addEventListener('dragover', (event) => {
    if (event.dataTransfer.types.includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    if (!event.dataTransfer.files.length) return;
    event.preventDefault();
    openFile(event.dataTransfer.files[0]);
  });

  buttons['save-lesson'].addEventListener('click', () => {
    const text = new TextEncoder().encode(written(core.morvane_lesson_file()));
    download(new Blob([text], { type: 'application/x-morvane-lesson' }), 'lesson.morvane');
  });
  buttons['save-animation'].addEventListener('click', () => {
    const at = core.morvane_animation(view.ratio());
    const bytes = new Uint8Array(core.memory.buffer, at, core.morvane_animation_length()).slice();
    core.morvane_taken();
    download(new Blob([bytes], { type: 'image/gif' }), 'morvane.gif');
  });
  buttons['copy-link'].hidden = !navigator.clipboard?.writeText;
  buttons['copy-link'].addEventListener('click', () => {
    follow();
    navigator.clipboard.writeText(location.href)
      .then(() => said(t('Link copied.')), () => said(t('The link could not be copied: copy the address instead.')));
  });

  openLink();
  return { changed: followSoon, keep: follow };
}
