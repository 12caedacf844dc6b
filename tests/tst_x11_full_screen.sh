#!/usr/bin/env bash
# Full screen as a window manager sees it (openbox on Xvfb): F11 asks for the full-screen state
# and the window covers the whole screen, no title bar left above it and no part below it;
# Escape and F11 bring the window back framed, at the place it had, however often.
# Usage: with-xvfb.sh tst_x11_full_screen.sh PATH-TO-LOOPDEMO. Exits 77 (skipped) without
# xdotool, xprop or openbox.
set -euo pipefail
app=$1

. "$(dirname "$0")/../scripts/window.sh"
need_x11_tools xdotool xprop xwininfo openbox

trap stop_framed_program EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_framed_program "$app" || fail "$framed_failure"
# The window is centred again once its frame is known.
wait_until 10 frame_centred "$win" || fail "the framed window is not centred: $(window_geometry "$win")"
wait_settled "$win" || fail "the window does not come to rest"
xdotool windowactivate --sync "$win"

full_screen() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_FULLSCREEN; }
placed_at() { [ "$(window_geometry "$win")" = "$1" ]; }
# Waits up to 3 s for the window to be placed at $1, reporting where it is when it is not.
wait_for() { wait_until 3 placed_at "$1" || { window_geometry "$win"; return 1; }; }

read -r sw sh < <(screen_size)
framed=$(window_geometry "$win")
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
