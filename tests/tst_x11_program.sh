#!/usr/bin/env bash
# The real program, started as a user starts it, on a real X server (Xvfb): the captions the
# window system shows are the design's to the character (Qt may add to them on X11), the window
# has its designed size, Start and Next open the input box, and an entry from the keyboard
# closes it with the program running on. Closing the window while the box is open is refused;
# closing the box counts as Cancel; closing the window then ends the program.
# Usage: with-xvfb.sh tst_x11_program.sh PATH-TO-LOOPDEMO, with LOOPDEMO_WMCLOSE naming the
# close-request client (bench/wmclose.cpp). Exits 77 (skipped) without xdotool.
set -euo pipefail
app=$1
wmclose=${LOOPDEMO_WMCLOSE:?the close-request client, bench/wmclose.cpp}
. "$(dirname "$0")/../scripts/window.sh"
need_x11_tools xdotool

pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The visible top-level windows of the program, by the process id Qt puts on them.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
# Prints the id of the program's window named $1, waiting up to ten seconds for it.
named() {
    local id
    for id in $(windows); do
        [ "$(xdotool getwindowname "$id")" = "$1" ] && { echo "$id"; return; }
    done
    return 1
}
wait_window() {
    wait_until 10 named "$1" >/dev/null || {
        echo "windows now: $(for id in $(windows); do printf '"%s" ' "$(xdotool getwindowname "$id")"; done)" >&2
        return 1
    }
    named "$1"
}
shown() { windows | grep -qx "$1"; }
gone() { ! shown "$1"; }
running() { kill -0 "$pid" 2>/dev/null; }
ended() { ! running; }
caption="Циклы с условием. Двоичная запись числа."
box_caption="Ввод целого числа"

"$app" >/dev/null 2>&1 &
pid=$!
win=$(wait_window "$caption") || fail "no window with the exact caption"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 883 ] && [ "$HEIGHT" = 608 ] || fail "window is ${WIDTH}x${HEIGHT}, not 883x608"
echo "PASS: caption and size"

# Start, then Next: step 1 asks for N.
click_button "$win" Start
click_button "$win" Next
box=$(wait_window "$box_caption") || fail "no input box with the exact caption"
echo "PASS: the input box's caption"
# Typed as a person types, into whatever has the keyboard focus: the box must have taken it.
wait_until 10 sh -c "[ \"\$(xdotool getwindowfocus 2>/dev/null)\" = $box ]" ||
    echo "note: the box is not reported as focused; typing anyway"
xdotool type --delay 20 6
xdotool key Return
wait_until 5 gone "$box" || fail "the input box stayed open after Enter"
running || fail "the program ended after the entry"
echo "PASS: the entry from the keyboard"

# Stop, Start, Next: the box again. The window refuses to close while it is open.
click_button "$win" Stop
click_button "$win" Start
click_button "$win" Next
box=$(wait_window "$box_caption") || fail "Next did not open the input box again"
"$wmclose" "$win" || fail "could not send the close request to the window"
# A refusal shows as nothing happening, so it is given two seconds to be wrong.
if wait_until 2 ended; then fail "the program ended while the input box was open"; fi
shown "$win" || fail "the window closed while the input box was open"
shown "$box" || fail "the input box closed when the window was asked to close"
echo "PASS: closing is refused while the box is open"

# Closing the box counts as Cancel; the program runs on.
"$wmclose" "$box" || fail "could not send the close request to the box"
wait_until 5 gone "$box" || fail "the input box did not close"
running || fail "the program ended when the box was closed"
shown "$win" || fail "the window closed with the box"
echo "PASS: closing the box"

# Closing the window ends the program, with success.
"$wmclose" "$win" || fail "could not send the close request to the window"
wait_until 10 ended || fail "the program did not end when its window was closed"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || fail "the program exited with status $status"
echo "PASS: closing the window ends the program"
