#!/usr/bin/env bash
# The input box as a window manager frames it (openbox on Xvfb): its frame, title bar included,
# is centred on the screen; its size is fixed (minimum = maximum); it asks for no minimise or
# maximise button.
# Usage: with-xvfb.sh tst_x11_input_box.sh PATH-TO-LOOPDEMO. Exits 77 (skipped) without
# xdotool, xprop or openbox.
set -euo pipefail
app=$1

. "$(dirname "$0")/../scripts/window.sh"
need_x11_tools xdotool xprop xwininfo openbox

trap stop_framed_program EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_framed_program "$app" || fail "$framed_failure"
click_button "$win" Start
click_button "$win" Next
box=$(wait_window_named "^Ввод целого числа$") || fail "no input box"
wait_until 10 window_framed "$box" || fail "the window manager put no frame around the box"

read -r left right top bottom < <(frame_extents "$box")
((top > left)) || fail "the window manager drew no title bar; nothing to check"
# The box is placed again once its frame is known: wait for that, then for it to stay put.
wait_until 5 frame_centred "$box" || true
wait_settled "$box" || fail "the input box does not come to rest"
centred=0
frame_centred "$box" || centred=$?
read -r x y w h < <(window_geometry "$box")
read -r sw sh < <(screen_size)
fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
echo "box ${w}x${h} at ($x, $y), frame ${fw}x${fh} at ($fx, $fy), extents $left $right $top $bottom, screen ${sw}x${sh}"
((centred == 0)) ||
    fail "frame not centred: $((fx - (sw - fx - fw))) px off horizontally, $((fy - (sh - fy - fh))) px vertically"
echo "PASS: the frame is centred"

hints=$(xprop -id "$box" WM_NORMAL_HINTS)
grep -q "minimum size: $w by $h" <<<"$hints" && grep -q "maximum size: $w by $h" <<<"$hints" ||
    fail "size not fixed: $hints"
echo "PASS: the size is fixed"

# Motif hints: flags, functions, decorations. Minimise is 0x8 and maximise 0x10 in the
# functions, 0x20 and 0x40 in the decorations.
read -r _ functions decorations _ < <(xprop -id "$box" _MOTIF_WM_HINTS | sed 's/.*= //; s/,//g')
((!(functions & 0x18) && !(decorations & 0x60))) ||
    fail "asks for minimise or maximise: functions $functions, decorations $decorations"
echo "PASS: no minimise or maximise button asked for"
xdotool key Escape
