// The lesson as sound: what a key did, and the whole trail played, as the
// core makes them for both editions, through Web Audio. Off until the
// learner turns it on; the choice is kept in the browser. A browser lets a
// page's sound start only on a key or a click, so the audio context is made
// (or resumed) on one, and closed again when sound is turned off.
// A key only notes what it did: the sound is made after it, of the latest
// step, at most once a frame, so a held key or a storm of keys costs the
// keys nothing and the last sound heard is the last step's.
function lessonSound(core, { button, trailButton }, said, language) {
  const KEPT = 'morvane-sound', FRAME = 16;
  let on = false, context = null, playing = null, wanted = 0, timer = 0, made = -FRAME;
  const statement = (state) => wordedBy(core, core.morvane_sound_statement(LANGUAGES.indexOf(language), state));

  // Whether sound can be played, now that it is on. Whether the context
  // runs is kept as it tells, not asked for at every key.
  let running = false;
  function wake() {
    if (running) return true;
    if (!context) {
      try { context = new AudioContext(); } catch { return false; }
      context.onstatechange = () => { running = context?.state === 'running'; };
    }
    if (context.state === 'suspended') context.resume();
    return true;
  }
  // Brought down in a few ms rather than cut off, which would click, from a
  // little after the context's time: Firefox's lags behind what is playing
  // by some milliseconds, and a fade begun in the past is a cut.
  const LEAD = 0.03;
  function hush() {
    if (!playing) return;
    playing.gain.gain.setTargetAtTime(0, context.currentTime + LEAD, 0.002);
    playing.source.stop(context.currentTime + LEAD + 0.015);
    playing = null;
  }
  function out(at) {
    hush();
    const frames = core.morvane_sound_frames();
    if (!frames) return;
    const buffer = context.createBuffer(2, frames, DESIGN.sound.sampleRate);
    for (const channel of [0, 1]) {
      buffer.copyToChannel(new Float32Array(core.memory.buffer, at + channel * frames * 4, frames), channel);
    }
    const source = new AudioBufferSourceNode(context, { buffer }), gain = new GainNode(context);
    source.connect(gain).connect(context.destination);
    source.start();
    playing = { source, gain };
    source.onended = () => { if (playing?.source === source) playing = null; };
  }
  function make() {
    timer = 0;
    made = performance.now();
    if (context) out(core.morvane_sound(wanted));
  }
  function trail() {
    if (!context) return;
    clearTimeout(timer);
    timer = 0;
    out(core.morvane_trail_sound());
  }
  function switchTo(now) {
    const state = !now ? 0 : wake() ? 1 : 2;
    on = state === 1;
    try { localStorage.setItem(KEPT, on ? 'on' : 'off'); } catch {}
    show();
    listen();
    if (!on && context) {
      clearTimeout(timer);
      timer = 0;
      context.close();
      context = playing = null;
      running = false;
    }
    said(statement(state));
  }
  // Whether sound is on; the trail can be played only then.
  function show() {
    button.setAttribute('aria-pressed', String(on));
    trailButton.disabled = !on;
  }
  // While sound is on, a click first wakes the audio context (a key does in
  // key(), below).
  function listen() {
    document[on ? 'addEventListener' : 'removeEventListener']('pointerdown', wake, true);
  }
  show();
  // The choice kept, read once the first frame is out: the browser's
  // storage is opened at its first use, which cost Chromium 3.6 ms on the
  // way to the first figure.
  requestAnimationFrame(() => setTimeout(() => {
    try { on = localStorage.getItem(KEPT) === 'on'; } catch {} // storage refused: off
    show();
    listen();
  }));
  button.addEventListener('click', () => switchTo(!on));
  trailButton.addEventListener('click', trail);
  return {
    // What a key, an undo, a redo or a replay's step did.
    played(happening) {
      if (!context) return;
      wanted = happening;
      timer ||= setTimeout(make, Math.max(0, made + FRAME - performance.now()));
    },
    trail,
    toggle: () => switchTo(!on),
    // Any key, before it acts: it wakes the audio context, and stops what is
    // playing, the trail above all.
    key() {
      if (on && wake()) hush();
    },
  };
}
