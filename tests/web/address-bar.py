#!/usr/bin/python3
"""Waits until the browser's address bar, as the accessibility bus shows it,
holds the address given, so that a test presses Return only once a paste has
landed (Chromium reads the clipboard asynchronously). Exits non-zero after
30 s. usage: address-bar.py APPLICATION ADDRESS
"""
import sys
import time

import pyatspi

application, address = sys.argv[1].lower(), sys.argv[2]


def focused_text(node, depth=0):
    """The text of the focused object below node, if it has text."""
    if node is None or depth > 40:
        return None
    try:
        if node.getState().contains(pyatspi.STATE_FOCUSED):
            text = node.queryText()
            return text.getText(0, -1)
    except NotImplementedError:
        pass
    except Exception:  # an object gone while we looked
        return None
    for child in node:
        found = focused_text(child, depth + 1)
        if found is not None:
            return found
    return None


end = time.monotonic() + 30
while time.monotonic() < end:
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and application in (app.name or "").lower():
            for window in app:
                if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE) \
                        and focused_text(window) == address:
                    sys.exit(0)
    time.sleep(0.05)
print(f"the address bar of {application} never held {address}", file=sys.stderr)
sys.exit(1)
