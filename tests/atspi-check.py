#!/usr/bin/python3
"""The real program as a screen reader sees it, on the AT-SPI bus: the tree
of roles and names, the focus, and the statements the canvas makes after
keys typed through the X server, a refused move and a held key among them.
Runs under with-x-server.sh and with-accessibility-bus.sh; MORVANE is the
program. Exits non-zero, naming what failed, when anything is off.
"""
import json
import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

# The canvas's quiet time between statements, in seconds, as designed.
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "design", "design.json"),
          encoding="utf-8") as design:
    INTERVAL = json.load(design)["statementInterval"] / 1000
failures = []


def check(ok, what):
    print(("ok   " if ok else "FAIL ") + what, flush=True)
    if not ok:
        failures.append(what)


def pump(seconds):
    """Lets AT-SPI events arrive for a while."""
    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        time.sleep(0.01)


def find_application(name, timeout=15):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == name:
                return app
        pump(0.2)
    return None


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, capture_output=True)


def start(language):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", LANG=language, LC_ALL="", LANGUAGE="")
    return subprocess.Popen([os.environ["MORVANE"]], env=env)


def main():
    for language, checks in (("en_GB.UTF-8", run), ("ja_JP.UTF-8", run_in_japanese)):
        program = start(language)
        try:
            checks()
        finally:
            program.kill()
            program.wait()
    if failures:
        print(f"{len(failures)} failed", flush=True)
        sys.exit(1)


def run_in_japanese():
    app = find_application("morvane")
    check(app is not None, "in Japanese: the program is on the accessibility bus")
    if app is None:
        return
    canvas = next((node for node, _ in walk(app) if node.getRoleName() == "canvas"), None)
    check(canvas is not None and canvas.name == "描画", "in Japanese: the canvas is named in Japanese")
    check(canvas is not None and canvas.description == "円、中央。跡に図形1個、キャンバスの2パーセント。",
          f"in Japanese: the canvas says what it shows: {canvas.description if canvas else None!r}")


def run():
    app = find_application("morvane")
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        return
    window = next((child for child in app if child is not None), None)
    check(window is not None and window.getRoleName() == "frame", "the window is a frame")
    check(window is not None and window.name == "Morvane", "the window is named Morvane")
    nodes = list(walk(window))
    named = [(node.getRoleName(), node.name) for node, _ in nodes]
    print("  tree:", named, flush=True)
    check(sum(1 for _, name in named if name == "Morvane") == 1, "Morvane is read once")
    canvas = next((node for node, _ in nodes if node.getRoleName() == "canvas"), None)
    check(canvas is not None and canvas.name == "Drawing", "the canvas is a canvas named Drawing")
    check(("label", "Press 0 to 9") in named, "the instruction is a label named in words for what it shows")
    check(("image", "by the Morvane developers") in named, "the credit strip is an image named for its text")
    if canvas is None:
        return
    check(canvas.description == "Circle, at the centre. 1 copy in the trail, covering 2 percent of the canvas.", "the canvas says what it shows at start")

    window_id = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Morvane$"],
                               check=True, capture_output=True, text=True).stdout.split()[0]
    xdotool("windowactivate", "--sync", window_id)
    pump(1.0)
    check(canvas.getState().contains(pyatspi.STATE_FOCUSED), "the canvas has the focus once the window is active")

    heard = []

    def on_description(event):
        # What a screen reader speaks is the event's own data, not the
        # description read back from the canvas afterwards.
        if event.source == canvas:
            heard.append((time.monotonic(), event.any_data if isinstance(event.any_data, str) else None))

    pyatspi.Registry.registerEventListener(on_description, "object:property-change:accessible-description")

    def after(keys, expected, shown, what):
        heard.clear()
        xdotool("key", "--delay", "40", *keys)
        pump(2 * INTERVAL + 0.5)
        last = heard[-1][1] if heard else None
        check(last == expected, f"{what}: heard {last!r}")
        # And a learner who asks hears all the canvas shows.
        check(canvas.description == shown, f"{what}: the canvas shows {canvas.description!r}")

    after(["6"], "1 right.", "Circle, 1 right. 2 copies in the trail, from the centre to 1 right, covering 2 percent of the canvas.", "a move")
    after(["5"], "Trail cleared.", "Circle, 1 right. 1 copy in the trail, covering 2 percent of the canvas.", "a clear")
    after(["0"], "Square.", "Square, 1 right. 1 copy in the trail, covering 2 percent of the canvas.", "a switch")
    after(["8"] * 15, "Edge. Cannot move further up.", "Square, 1 right, 14 up. 15 copies in the trail, from 14 up to the centre, covering 6 percent of the canvas.",
          "a refused move")
    after(["a", "Right", "ctrl+6"], None, "Square, 1 right, 14 up. 15 copies in the trail, from 14 up to the centre, covering 6 percent of the canvas.",
          "keys that do nothing say nothing")

    # A held key repeats some 25 times a second; the statements keep their pace.
    heard.clear()
    start = time.monotonic()
    xdotool("keydown", "2")
    pump(2.0)
    xdotool("keyup", "2")
    held = time.monotonic() - start
    pump(2 * INTERVAL + 0.5)
    check(len(heard) >= 3, f"a held key is announced as it goes ({len(heard)} statements)")
    # At most one statement each interval over the time the key was really
    # held. How far apart two statements went out is measured where they are
    # sent (tst_accessibility): here, with both cores busy, the bus and this
    # reader can hand two over a few milliseconds apart.
    check(len(heard) <= held / INTERVAL + 3,
          f"at most one statement each {INTERVAL} s: {len(heard)} in {held:.2f} s")
    final = heard[-1][1] if heard else None
    check(final in ("1 right, 14 down.", "Edge. Cannot move further down."),
          f"the last statement is where the held key left the figure: {final!r}")
    check(canvas.description == "Square, 1 right, 14 down. 29 copies in the trail, from 14 up to 14 down, covering 10 percent of the canvas.",
          f"the held key ran the figure to the bottom: {canvas.description!r}")
    pyatspi.Registry.deregisterEventListener(on_description, "object:property-change:accessible-description")


main()
