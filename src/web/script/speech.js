// What a screen reader hears: a statement goes out at once, or when the
// last has had its time, so that a held key does not flood the speech, and
// the last word is always said. It is worded only when it goes out, so a
// key repeat costs no words never heard.
function speech(core, canvas, language) {
  const CORE_LANGUAGE = LANGUAGES.indexOf(language);
  const status = document.getElementById('status');
  status.lang = language;
  const describe = () => wordedBy(core, core.morvane_description(CORE_LANGUAGE));
  const lastKey = () => wordedBy(core, core.morvane_statement(CORE_LANGUAGE));
  let pending = null, quiet = null;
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
    }, DESIGN.statementInterval);
  }
  function say(statement) {
    pending = statement;
    if (!quiet) publish();
  }
  canvas.setAttribute('aria-description', describe());
  return {
    say,
    // The core keeps the last key that did something.
    sayLastKey: () => say(lastKey),
    // Everything the canvas shows.
    sayAll: () => say(describe),
  };
}
