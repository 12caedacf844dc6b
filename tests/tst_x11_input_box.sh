#!/usr/bin/env bash
# The input box as a window manager frames it (openbox on Xvfb): its frame, title bar included,
# is centred on the screen; its size is fixed (minimum = maximum); it asks for no minimise or
# maximise button.
# Usage: with-xvfb.sh tst_x11_input_box.sh PATH-TO-LOOPDEMO. Exits 77 (skipped) without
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

# A window manager of its own, told to keep its settings away from the user's.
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
sleep 0.5
xdotool mousemove --window "$win" 44 583 click 1
sleep 0.3
xdotool mousemove --window "$win" 122 583 click 1
box=
for _ in $(seq 50); do
    box=$(xdotool search --onlyvisible --name "Ввод целого числа" 2>/dev/null | head -1 || true)
    [ -n "$box" ] && xprop -id "$box" _NET_FRAME_EXTENTS | grep -q = && break
    sleep 0.1
done
[ -n "$box" ] || fail "no input box"
sleep 0.5 # the box is placed again once its frame is known

info=$(xwininfo -id "$box")
x=$(awk '/Absolute upper-left X/ { print $4 }' <<<"$info")
y=$(awk '/Absolute upper-left Y/ { print $4 }' <<<"$info")
w=$(awk '/Width:/ { print $2 }' <<<"$info")
h=$(awk '/Height:/ { print $2 }' <<<"$info")
read -r left right top bottom < <(xprop -id "$box" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
read -r sw sh < <(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w, h }')
fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
echo "box ${w}x${h} at ($x, $y), frame ${fw}x${fh} at ($fx, $fy), extents $left $right $top $bottom, screen ${sw}x${sh}"
((top > left)) || fail "the window manager drew no title bar; nothing to check"
gap_x=$((fx - (sw - fx - fw))) gap_y=$((fy - (sh - fy - fh)))
((gap_x >= -1 && gap_x <= 1 && gap_y >= -1 && gap_y <= 1)) ||
    fail "frame not centred: $gap_x px off horizontally, $gap_y px vertically"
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
