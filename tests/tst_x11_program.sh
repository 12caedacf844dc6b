#!/usr/bin/env bash
# The real program, started as a user starts it, on a real X server (Xvfb): the captions the
# window system shows are the design's to the character (Qt may add to them on X11), the window
# has its designed size, Start and Next open the input box, and an entry from the keyboard
# closes it with the program running on.
# Usage: tst_x11_program.sh PATH-TO-LOOPDEMO. Exits 77 (skipped) without Xvfb or xdotool.
set -euo pipefail
app=$1
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

tmp=$(mktemp -d)
xvfb= pid=
cleanup() {
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$tmp/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -s "$tmp/display" ] && break; sleep 0.05; done
[ -s "$tmp/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(head -1 "$tmp/display")
unset QT_QPA_PLATFORM
# Under AddressSanitizer (scripts/sanitize.sh): xkbcommon-x11 strndup()s the names of X atoms,
# which X sends without a terminating NUL. strndup() allows that; ASan's strict string checks
# do not, so they are off for this one program, while every other check stays on.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
export QT_QPA_PLATFORMTHEME= XDG_RUNTIME_DIR=$tmp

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

"$app" >"$tmp/out" 2>&1 &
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

