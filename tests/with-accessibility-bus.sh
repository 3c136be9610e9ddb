#!/usr/bin/env bash
# Runs a command inside a private D-Bus session with the AT-SPI accessibility
# bus running, as a desktop with a screen reader has it, then stops them.
# Use inside with-x-server.sh: the bus needs the display.
# usage: with-accessibility-bus.sh COMMAND [ARG...]
set -euo pipefail
if [ -z "${MORVANE_IN_DBUS_SESSION:-}" ]; then
    exec dbus-run-session -- env MORVANE_IN_DBUS_SESSION=1 "$0" "$@"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
trap 'kill $launcher 2>/dev/null || true' EXIT
# Programs only talk to the bus once it is there.
for _ in $(seq 100); do
    dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.1
done
"$@"
