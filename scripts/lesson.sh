#!/usr/bin/env bash
# A lesson as a teacher gives it at a 1920 x 1080 projector with a presenter's clicker: the
# trace table opened once by F12, then Page Down and Page Up alone (N typed into the box), at
# 100 %, at 150 % and in full screen, under openbox. After every key both windows must be whole
# on the screen and side by side; the keys go wherever the window manager put the keyboard.
# Takes docs/lesson-100.png, docs/lesson-150.png and docs/lesson-fullscreen.png.
# Usage: scripts/lesson.sh [build-dir]   (default build/release, rebuilt first)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run screenshots
build=${1:-build/release}
cmake --preset release -B "$build" >/dev/null
cmake --build "$build" --target loopdemo >/dev/null
app=$(realpath "$build/src/loopdemo")

. scripts/xvfb.sh
. scripts/window.sh
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; stop_window_manager; stop_xvfb' EXIT
fail() { echo "lesson: $*" >&2; exit 1; }
start_xvfb 1920x1080x24 || fail "Xvfb did not start"
start_window_manager || fail "openbox did not come up"

QT_QPA_PLATFORMTHEME= "$app" >/dev/null 2>&1 &
pid=$!
win=$(wait_window_named "^Циклы с условием") || fail "the window did not show"
wait_settled "$win" || fail "the window does not come to rest"
xdotool windowactivate --sync "$win" || true

# A window's frame on the screen: left top right bottom (right and bottom exclusive).
framed() {
    local x y w h left=0 right=0 top=0 bottom=0
    read -r x y w h <<<"$(window_geometry "$1")"
    if window_framed "$1"; then read -r left right top bottom <<<"$(frame_extents "$1")"; fi
    echo $((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))
}
keys=0
# Both windows whole on the screen and apart, or, in full screen, the main window alone.
check() {
    local sw sh ml mt mr mb tl tt tr tb
    read -r sw sh <<<"$(screen_size)"
    read -r ml mt mr mb <<<"$(framed "$win")"
    [ "$ml" -ge 0 ] && [ "$mt" -ge 0 ] && [ "$mr" -le "$sw" ] && [ "$mb" -le "$sh" ] ||
        fail "after $1: the main window is not whole on the screen ($ml $mt $mr $mb)"
    if [ "${2:-}" = full ]; then return; fi
    window_named "^Трассировочная таблица$" || fail "after $1: the table is not shown"
    read -r tl tt tr tb <<<"$(framed "$table")"
    [ "$tl" -ge 0 ] && [ "$tt" -ge 0 ] && [ "$tr" -le "$sw" ] && [ "$tb" -le "$sh" ] ||
        fail "after $1: the table is not whole on the screen ($tl $tt $tr $tb)"
    [ "$tl" -ge "$mr" ] || [ "$tr" -le "$ml" ] ||
        fail "after $1: the windows overlap (main $ml-$mr, table $tl-$tr)"
}
# The clicker's key $1 where the keyboard is; the box for N answered with 13 when it comes.
click() {
    xdotool key "$1"
    keys=$((keys + 1))
    sleep 0.15
    if window_named "^Ввод целого числа$"; then
        xdotool type --delay 30 13
        xdotool key Return
        wait_until 10 no_window_named "^Ввод целого числа$" || fail "the input box stayed open"
    fi
}
settle() {
    wait_settled "$win" || fail "the main window does not come to rest"
    [ "${1:-}" = full ] || wait_settled "$table" || fail "the table does not come to rest"
    sleep 0.3
    wait_drawn root || fail "the screen does not settle"
}

xdotool key F12
table=$(wait_window_named "^Трассировочная таблица$") || fail "F12 did not open the table"
wait_until 10 window_framed "$table" || fail "the table was not framed"
settle
[ "$(xdotool getwindowfocus)" = "$win" ] || fail "F12: the table took the keyboard"
check F12
for key in Next Next Next Next Next Next Next Prior Prior Next Next Next; do
    click $key
    settle
    check $key
done
import -window root docs/lesson-100.png
echo docs/lesson-100.png

xdotool key ctrl+plus ctrl+plus
settle
check "Ctrl+Plus twice"
for key in Next Next Next Prior Next Next Next; do
    click $key
    settle
    check $key
done
import -window root docs/lesson-150.png
echo docs/lesson-150.png

xdotool key F11
wait_until 10 bash -c "[ \"\$(xwininfo -id $win | awk '/Width:/ {print \$2}')\" = 1920 ]" ||
    fail "F11 did not make the window cover the screen"
settle full
check F11 full
for key in Next Next Next Prior Next Next; do
    click $key
    settle full
    check $key full
done
import -window root docs/lesson-fullscreen.png
echo docs/lesson-fullscreen.png
# To the end of the run and on into the next, then back to the two windows.
for _ in $(seq 16); do click Next; done
settle full
check "the end of the run" full
xdotool key Escape
# A window of its own again: a new one for the window system.
table=$(wait_window_named "^Трассировочная таблица$") || fail "Escape did not bring the table back"
wait_until 10 window_framed "$table" || fail "the table was not framed"
settle
check Escape
echo "lesson: $keys clicker keys, both windows whole and apart after each"
