// Replay for a class, by the core's rules: its holds, its paces and the
// keys that stop it are the core's; the page keeps its time and shows that
// it is on. A click anywhere but on the button stops it, as Escape does.
function replayer(core, done, button) {
  let active = false, starting = false, timer = 0, due = 0;
  function wait() {
    // A step shown late (a busy machine) is not made up for by a burst.
    const now = performance.now();
    due = Math.max(due + core.morvane_replay_wait(), now);
    timer = setTimeout(step, due - now);
  }
  function step() {
    done(core.morvane_replay_step());
    if (active) wait();
  }
  // After anything the lesson did: whatever ended a replay (its last step, a
  // key, an undo, another lesson), its time is let go with it. Only the
  // replay command starts one.
  function sync() {
    if (!active && !starting) return;
    starting = false;
    const on = core.morvane_replaying() !== 0;
    if (on === active) return;
    active = on;
    button.setAttribute('aria-pressed', String(on));
    clearTimeout(timer);
    due = performance.now();
    if (on) wait();
  }
  // Started, or stopped if one is on.
  function toggle() {
    starting = true;
    done(core.morvane_replay());
  }
  button.setAttribute('aria-pressed', 'false');
  button.addEventListener('click', toggle);
  // A click anywhere but on the button stops it, and does nothing else (a
  // key of the keypad does not act).
  document.addEventListener('pointerdown', (event) => {
    if (!active || button.contains(event.target)) return;
    done(core.morvane_replay_stop());
    event.stopPropagation();
    event.preventDefault();
  }, true);
  return { sync, toggle };
}
