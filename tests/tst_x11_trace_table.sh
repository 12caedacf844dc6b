#!/usr/bin/env bash
# The trace table as a window manager sees it (openbox on Xvfb, 1280 x 1024): F12 opens it as a
# utility window transient for the main window, without the keyboard, never "above" other
# programs; both frames whole on the screen and apart at 100 % and 125 %; F12 closes it and the
# main window is back where it stood; F12 and F11 then show both in the full screen.
# Usage: with-xvfb.sh tst_x11_trace_table.sh PATH-TO-LOOPDEMO. Exits 77 (skipped) without
# xdotool, xprop or openbox.
set -euo pipefail
app=$1

. "$(dirname "$0")/../scripts/window.sh"
need_x11_tools xdotool xprop xwininfo openbox

trap stop_framed_program EXIT
fail() { echo "FAIL: $*"; exit 1; }

start_framed_program "$app" || fail "$framed_failure"
wait_until 10 frame_centred "$win" || fail "the framed window is not centred"
wait_settled "$win" || fail "the window does not come to rest"
xdotool windowactivate --sync "$win"
before=$(window_geometry "$win")

# A window's frame as "left top right bottom", right and bottom exclusive.
framed() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(window_geometry "$1")"
    read -r left right top bottom <<<"$(frame_extents "$1")"
    echo $((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))
}
shared() {
    local sw sh ml mt mr mb tl tt tr tb
    read -r sw sh < <(screen_size)
    read -r ml mt mr mb <<<"$(framed "$win")"
    read -r tl tt tr tb <<<"$(framed "$table")"
    ((ml >= 0 && mt >= 0 && mr <= sw && mb <= sh)) || { echo "main $ml $mt $mr $mb"; return 1; }
    ((tl >= 0 && tt >= 0 && tr <= sw && tb <= sh)) || { echo "table $tl $tt $tr $tb"; return 1; }
    ((tl >= mr || tr <= ml)) || { echo "overlap: main $ml-$mr, table $tl-$tr"; return 1; }
}

xdotool key F12
table=$(wait_window_named "^Трассировочная таблица$") || fail "F12 did not open the table"
wait_until 10 window_framed "$table" || fail "the table was not framed"
wait_settled "$table" || fail "the table does not come to rest"
xprop -id "$table" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_UTILITY ||
    fail "the table is no utility window"
[ "$(xprop -id "$table" WM_TRANSIENT_FOR | sed -n 's/.*# //p')" = "$(printf '0x%x' "$win")" ] ||
    fail "the table is not transient for the main window"
if xprop -id "$table" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then
    fail "the table asks to be above every window"
fi
window_focused "$win" || fail "the table took the keyboard"
echo "PASS: F12 opens the table, a utility window of the main window, without the keyboard"
wait_until 5 shared >/dev/null || fail "at 100 %: $(shared)"
echo "PASS: both whole and apart at 100 %"
xdotool key ctrl+plus
wait_settled "$win" && wait_settled "$table" || fail "the windows do not come to rest at 125 %"
wait_until 5 shared >/dev/null || fail "at 125 %: $(shared)"
echo "PASS: both whole and apart at 125 %"
xdotool key ctrl+0
wait_settled "$win" || fail "the window does not come to rest at 100 %"
xdotool key F12
wait_until 10 no_window_named "^Трассировочная таблица$" || fail "F12 did not close the table"
wait_until 5 bash -c "[ \"\$(source '$(dirname "$0")/../scripts/window.sh'; window_geometry $win)\" = '$before' ]" ||
    fail "the main window is at $(window_geometry "$win"), not back at $before"
echo "PASS: F12 closes it, the main window back at $before"

xdotool key F12
wait_until 10 window_named "^Трассировочная таблица$" || fail "F12 did not open the table again"
xdotool key F11
read -r sw sh < <(screen_size)
wait_until 5 bash -c "[ \"\$(source '$(dirname "$0")/../scripts/window.sh'; window_geometry $win)\" = '0 0 $sw $sh' ]" ||
    fail "F11 did not cover the screen"
wait_until 5 no_window_named "^Трассировочная таблица$" ||
    fail "in full screen the table is still a window of its own"
window_focused "$win" || fail "full screen: the main window lost the keyboard"
echo "PASS: F11 with the table open: one full-screen window with the keyboard"
xdotool key Escape
table=$(wait_window_named "^Трассировочная таблица$") || fail "Escape did not bring the table back"
wait_until 10 window_framed "$table" || fail "the table was not framed again"
wait_settled "$table" || fail "the table does not come to rest again"
wait_until 5 shared >/dev/null || fail "after Escape: $(shared)"
echo "PASS: Escape: both windows again, whole and apart"
