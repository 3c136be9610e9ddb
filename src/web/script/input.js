// Keys, from the keyboard and from the on-screen keypad, each handed to
// press as a UTF-16 code unit.

// Keys act wherever the focus is. A digit from the numeric keypad types
// its digit when Num Lock is on; with Ctrl, Alt or Meta held a key is the
// browser's shortcut; keys composing text for an input method are the
// input method's. Shift only chooses what is typed.
// A digit, and "/" and "'", which open Firefox's find bar (the keypad's
// "/" among them), are the page's own: the browser does nothing with them.
// Each of an event's fields is a call into the browser: the key is read
// once, and a key that types nothing is done with at once.
// Ctrl+Z (Cmd+Z on a Mac) undoes, Ctrl+Shift+Z and Ctrl+Y redo: the page's
// own, as in every editor, not the browser's. R replays the lesson, as in
// the desktop program; during a replay Up and Down set its pace. D says
// everything the canvas shows, as a screen reader's Where Am I does; S
// turns sound on or off, T plays the trail. Any key stops a sound playing.
function listenToKeyboard(press, { escape, undo, redo, replay, pace, describe, sound }) {
  const OWN = "0123456789/'rRdDsStT";
  const LETTERS = { r: replay, d: describe, s: sound.toggle, t: sound.trail };
  for (const letter of Object.keys(LETTERS)) LETTERS[letter.toUpperCase()] = LETTERS[letter];
  document.addEventListener('keydown', (event) => {
    sound.key();
    const { key } = event;
    if (key.length !== 1) {
      if (key === 'Escape') escape();
      else if ((key === 'ArrowUp' || key === 'ArrowDown') && pace(key === 'ArrowUp')) event.preventDefault();
      return;
    }
    if (event.isComposing || event.keyCode === 229) return;
    if (event.ctrlKey || event.altKey || event.metaKey) {
      const command = (event.ctrlKey || event.metaKey) && !event.altKey
        && ((key === 'z' && !event.shiftKey) ? undo : (key === 'Z' || key === 'z' || (key === 'y' && !event.shiftKey)) ? redo : null);
      if (command) {
        event.preventDefault();
        command();
      }
      return;
    }
    if (OWN.includes(key)) event.preventDefault();
    const letter = LETTERS[key];
    if (letter) letter();
    else press(key.charCodeAt(0));
  });
}

// The on-screen keypad: a press acts once; held, it repeats as a held key
// does, until it is released, cancelled or left.
function listenToKeypad(press) {
  const { delay, interval } = DESIGN.keyRepeat;
  let repeat = null;
  function stopRepeat() {
    clearTimeout(repeat);
    clearInterval(repeat);
    repeat = null;
  }
  for (const button of document.querySelectorAll('#keypad button[data-key]')) {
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
      repeat = setTimeout(() => { repeat = setInterval(() => press(key), interval); }, delay);
    });
    for (const end of ['pointerup', 'pointercancel', 'pointerleave']) button.addEventListener(end, stopRepeat);
    // Enter or Space on a focused key: a click that no pointer made.
    button.addEventListener('click', (event) => { if (event.detail === 0) press(key); });
  }
  window.addEventListener('blur', stopRepeat);
}
