#!/usr/bin/env bash
# Runs a command on the X display ($DISPLAY, as tests/with-xvfb.sh gives it) with a panel along
# the screen's bottom: the root window says, as a desktop's window manager does, that the work
# area ends 560 rows down, so the screen's free area is smaller than the screen.
# Usage: with-panel.sh COMMAND [ARGUMENT]...
set -euo pipefail
command -v xprop >/dev/null || { echo "SKIP: xprop is not installed"; exit 77; }
width=$(xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | sed -n 's/.*= \([0-9]*\),.*/\1/p')
width=${width:-1280}
# The X server forgets the root window's properties when its last client leaves: one stays.
xprop -root -spy >/dev/null 2>&1 &
holder=$!
trap 'kill $holder 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    xprop -root -f _NET_SUPPORTED 32a -set _NET_SUPPORTED _NET_WORKAREA
    xprop -root -f _NET_WORKAREA 32c -set _NET_WORKAREA "0, 0, $width, 560"
    xprop -root _NET_WORKAREA | grep -q ', 560$' && break
    sleep 0.1
done
xprop -root _NET_WORKAREA | grep -q ', 560$' || { echo "FAIL: the work area could not be set"; exit 1; }
"$@"
