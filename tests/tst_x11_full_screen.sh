#!/usr/bin/env bash
# Full screen as a window manager sees it (openbox on Xvfb): F11 asks for the full-screen state
# and the window covers the whole screen, no title bar left above it and no part below it;
# Escape and F11 bring the window back framed, at the place it had, however often.
# Usage: with-xvfb.sh tst_x11_full_screen.sh PATH-TO-LOOPDEMO. Exits 77 (skipped) without
# xdotool, xprop or openbox.
set -euo pipefail
app=$1
for tool in xdotool xprop xwininfo openbox; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display; run me through with-xvfb.sh"; exit 1; }

pid= wm=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null; [ -z "$wm" ] || kill "$wm" 2>/dev/null' EXIT
fail() { echo "FAIL: $*"; exit 1; }

home=$(mktemp -d)
HOME=$home XDG_CONFIG_HOME=$home openbox >/dev/null 2>&1 &
wm=$!
for _ in $(seq 50); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
done

"$app" >/dev/null 2>&1 &
pid=$!
win=$(xdotool search --sync --onlyvisible --name "Циклы с условием. Двоичная запись числа." | head -1)
for _ in $(seq 50); do
    xprop -id "$win" _NET_FRAME_EXTENTS | grep -q = && break
    sleep 0.1
done
sleep 0.5 # the window is centred again once its frame is known
xdotool windowactivate --sync "$win"

# The client area's place and size, "x y w h".
placed() {
    xwininfo -id "$win" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /Width:/ { w = $2 } /Height:/ { h = $2 } END { print x, y, w, h }'
}
full_screen() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
# Waits up to 3 s for the window to be placed at $1, reporting where it is.
wait_for() {
    local now
    for _ in $(seq 30); do
        now=$(placed)
        [ "$now" = "$1" ] && return 0
        sleep 0.1
    done
    echo "$now"
    return 1
}

read -r sw sh < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
framed=$(placed)
echo "framed at $framed on ${sw}x${sh}"

for leave in Escape F11 Escape; do
    xdotool key F11
    now=$(wait_for "0 0 $sw $sh") || fail "F11: the window is at $now, not over the whole screen"
    full_screen || fail "F11: the window manager was not told full screen"
    echo "PASS: F11 covers the screen"
    xdotool key "$leave"
    now=$(wait_for "$framed") || fail "$leave: the window came back at $now, not at $framed"
    full_screen && fail "$leave: still full screen"
    echo "PASS: $leave brings it back to $framed"
done
