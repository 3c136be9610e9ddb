// Replay for a class: the lesson drawn again from the start, a step at a
// time at the design's pace, said as it was typed. A digit, Escape or a
// click stops it and leaves the lesson whole; Up and Down set its pace.
function replayer(core, done, button) {
  let pace = DESIGN.replay.stepsPerSecond;
  let timer = 0;
  const active = () => timer !== 0;
  function tick() {
    const happening = core.morvane_replay_step();
    if (happening) done(happening);
    else stop();
  }
  function start() {
    const happening = core.morvane_replay_start();
    if (!happening) return;
    done(happening);
    // The start picture stays a while first, for "Replay from the start."
    timer = setTimeout(() => {
      timer = setInterval(tick, 1000 / pace);
      tick();
    }, DESIGN.replay.firstHold);
    button.setAttribute('aria-pressed', 'true');
  }
  function stop() {
    clearInterval(timer);
    timer = 0;
    button.setAttribute('aria-pressed', 'false');
    const happening = core.morvane_replay_stop();
    if (happening) done(happening);
  }
  function setPace(faster) {
    pace = faster ? DESIGN.replay.paces.find((p) => p > pace) ?? pace : DESIGN.replay.paces.findLast((p) => p < pace) ?? pace;
    clearInterval(timer); // a timeout still holding the start picture too
    timer = setInterval(tick, 1000 / pace);
  }
  button.setAttribute('aria-pressed', 'false');
  button.addEventListener('click', () => (active() ? stop() : start()));
  // A click anywhere but on the button stops it, and does nothing else (a
  // key of the keypad does not act).
  document.addEventListener('pointerdown', (event) => {
    if (!active() || button.contains(event.target)) return;
    stop();
    event.stopPropagation();
    event.preventDefault();
  }, true);
  return { start, stop, active, setPace };
}
