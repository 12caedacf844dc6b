#!/usr/bin/env bash
# The real program, started as a user starts it, on a real X server (Xvfb): the captions the
# window system shows are the design's to the character (Qt may add to them on X11), the window
# has its designed size, Start and Next open the input box, and an entry from the keyboard
# closes it with the program running on.
# Usage: with-xvfb.sh tst_x11_program.sh PATH-TO-LOOPDEMO. Exits 77 (skipped) without xdotool.
set -euo pipefail
app=$1
command -v xdotool >/dev/null || { echo "SKIP: xdotool is not installed"; exit 77; }
[ -n "${DISPLAY:-}" ] || { echo "FAIL: no display; run me through with-xvfb.sh"; exit 1; }

pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The visible top-level windows of the program, by the process id Qt puts on them.
windows() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true; }
# Waits until the program shows a window named $1 and prints its id.
wait_window() {
    local id
    for _ in $(seq 100); do
        for id in $(windows); do
            [ "$(xdotool getwindowname "$id")" = "$1" ] && { echo "$id"; return; }
        done
        sleep 0.1
    done
    echo "windows now: $(for id in $(windows); do printf '"%s" ' "$(xdotool getwindowname "$id")"; done)" >&2
    return 1
}

"$app" >/dev/null 2>&1 &
pid=$!
win=$(wait_window "Циклы с условием. Двоичная запись числа.") || fail "no window with the exact caption"
eval "$(xdotool getwindowgeometry --shell "$win")"
[ "$WIDTH" = 883 ] && [ "$HEIGHT" = 608 ] || fail "window is ${WIDTH}x${HEIGHT}, not 883x608"
echo "PASS: caption and size"

# Start, then Next: step 1 asks for N.
xdotool mousemove --window "$win" 44 583 click 1
sleep 0.3
xdotool mousemove --window "$win" 122 583 click 1
box=$(wait_window "Ввод целого числа") || fail "no input box with the exact caption"
echo "PASS: the input box's caption"
sleep 0.3
# Typed as a person types, into whatever has the keyboard focus: the box must have taken it.
xdotool type --delay 20 6
xdotool key Return
for _ in $(seq 50); do windows | grep -qx "$box" || break; sleep 0.1; done
windows | grep -qx "$box" && fail "the input box stayed open after Enter"
kill -0 "$pid" 2>/dev/null || fail "the program ended after the entry"
echo "PASS: the entry from the keyboard"

