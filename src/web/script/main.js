// The page put together: the core's lesson shown on the canvas, keys and
// the keypad passed in, statements to a screen reader, the picture
// commands and full screen. Handlers only call into the core and the view.
startCore().then((core) => {
  readLanguages(core);
  const language = chosenLanguage(core);
  const t = wordsIn(core, language);
  showLanguage(core, language, t);
  const canvas = document.getElementById('Picture1');
  const view = canvasView(core, canvas);
  const speaking = speech(core, canvas, language);
  // The instruction is read as what it says, in words and in the reader's
  // language, not as its characters ("0 tilde 9").
  const instruction = document.getElementById('Label1');
  fitInstruction(instruction, wordedBy(core, core.morvane_instruction(LANGUAGES.indexOf(language))), language);
  outlineMadeUpBold(instruction);

  // Undo and redo: buttons that say, by being disabled, when there is
  // nothing to take back or do again.
  const undoButton = document.getElementById('undo'), redoButton = document.getElementById('redo');
  let couldUndo = false, couldRedo = false;
  function showHistory() {
    const canUndo = core.morvane_can_undo() !== 0, canRedo = core.morvane_can_redo() !== 0;
    if (canUndo !== couldUndo) undoButton.disabled = !(couldUndo = canUndo);
    if (canRedo !== couldRedo) redoButton.disabled = !(couldRedo = canRedo);
  }
  // What a key, an undo or a redo did: shown, said, and the buttons and the
  // address kept true.
  let lesson = null, sound = null, replay = null;
  function done(happening) {
    view.showSoon();
    replay?.sync();
    if (!happening) return;
    sound.played(happening);
    speaking.sayLastKey();
    showHistory();
    lesson?.changed();
  }
  const press = (code) => done(core.morvane_key(code));
  const undo = () => done(core.morvane_undo());
  const redo = () => done(core.morvane_redo());
  undoButton.addEventListener('click', undo);
  redoButton.addEventListener('click', redo);

  const buttons = Object.fromEntries([...document.querySelectorAll('#picture button')].map((b) => [b.id, b]));
  const said = (text) => speaking.say(() => text);
  pictureCommands(core, view, buttons, { said, t });
  const soundButton = document.getElementById('sound-on'), trailButton = document.getElementById('trail');
  sound = lessonSound(core, { button: soundButton, trailButton }, said, language);

  // A lesson opened from a link or a file is said as a whole; why one
  // could not be opened is shown under the panel and said.
  const lessonButtons = Object.fromEntries([...document.querySelectorAll('#lesson button')].map((b) => [b.id, b]));
  const noticed = document.getElementById('notice');
  noticed.lang = language;
  function notice(text) {
    noticed.textContent = text;
    noticed.hidden = !text;
    if (text) said(text);
  }
  lesson = lessonCommands(core, view, lessonButtons, {
    shown() {
      view.showSoon();
      replay?.sync();
      showHistory();
      // Once the page has opened; as it opens, it says it all anyway.
      if (document.readyState === 'complete') speaking.sayAll();
    },
    said, notice, t, language,
  });
  const panel = document.getElementById('Form1');
  const screen = fullScreen(panel, view, buttons['full-screen']);
  replay = replayer(core, done, lessonButtons.replay);
  languageChooser(core, language, () => lesson.keep());
  listenToKeyboard(press, {
    escape() {
      const happening = core.morvane_replay_stop();
      if (happening) done(happening);
      else screen.leave();
    },
    undo, redo,
    replay: () => replay.toggle(),
    pace: (faster) => core.morvane_replay_pace(faster) !== 0,
    describe: speaking.sayAll,
    sound,
  });
  listenToKeypad(press);

  // The panel is an application to a screen reader, which then passes it
  // the keys instead of taking them as its own commands (Orca takes 1 to 6
  // for headings when it reads a page), so it holds the focus: from the
  // start, and again after a click on the page around it. It sits inside
  // another application, within the page's main landmark: Orca 43 takes a
  // focused application alone for a page of its own, and reads it as one.
  const holdFocus = () => panel.focus({ preventScroll: true });
  holdFocus();
  document.addEventListener('click', () => { if (document.activeElement === document.body) holdFocus(); });
  // A screen reader says what the canvas shows once the page has opened.
  if (document.readyState === 'complete') speaking.sayAll();
  else window.addEventListener('load', speaking.sayAll);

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

// The instruction in the learner's language, in its box: made smaller where
// a language's words are longer than the design's.
function fitInstruction(label, text, language) {
  const span = label.firstElementChild;
  Object.assign(span, { textContent: text, lang: language, dir: 'auto' });
  const room = label.clientWidth, width = span.getBoundingClientRect().width;
  // Relative to the label's face, which grows with the panel.
  if (width > room) span.style.fontSize = `${Math.floor(100 * room / width) / 100}em`;
}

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
