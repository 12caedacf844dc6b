#!/usr/bin/env bash
# Regenerates the screenshots in docs/: the real window under Xvfb, driven with xdotool the way a
# teacher would (Start, Next, typing N into the box), captured with ImageMagick's import.
# Usage: scripts/screenshots.sh [build-dir]   (default build/release; always rebuilt first, so
# that the pictures show the sources as they are)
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
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; stop_xvfb' EXIT
fail() { echo "screenshots: $*" >&2; exit 1; }
start_xvfb 1920x1400x24 || fail "Xvfb did not start"

box="^Ввод целого числа$"
# Takes a picture of $2 (the window unless given) once it shows what it was last asked to.
shot() {
    local of=${2:-$win}
    wait_drawn "$of" || fail "docs/$1: the picture does not settle"
    import -window "$of" "docs/$1"
    echo "docs/$1"
}
# Starts the window at scale $1 and waits until it is in its place.
run_app() {
    QT_QPA_PLATFORMTHEME= QT_SCALE_FACTOR=${1:-1} "$app" >/dev/null 2>&1 &
    pid=$!
    win=$(wait_window_named "^Циклы с условием") || fail "the window did not show"
    wait_settled "$win" || fail "the window does not come to rest"
}
# Start, then Next: the input box opens; N ($1, 13 unless given) typed into it and entered.
enter_13() {
    click_button "$win" Start
    click_button "$win" Next
    wait_window_named "$box" >/dev/null || fail "Next did not open the input box"
    xdotool type --delay 50 "${1:-13}"
    xdotool key Return
    wait_until 10 no_window_named "$box" || fail "the input box stayed open"
}
next() { click_button "$win" Next; }
covers_screen() { [ "$(window_geometry "$win")" = "0 0 $(screen_size)" ]; }

mkdir -p docs
run_app 1
shot start.png
enter_13
for _ in 1 2 3 4 5 6 7; do next; done # into the second pass of the loop
shot screenshot.png
for _ in $(seq 14); do next; done # to the result and the end
shot finished.png
click_tab "$win" Text
shot program-text.png
kill $pid; wait $pid 2>/dev/null || true

for scale in 1.5 2; do
    run_app $scale
    click_button "$win" Start "$scale"
    shot "scale-$scale.png"
    kill $pid; wait $pid 2>/dev/null || true
done

# Full screen on a projector's 1920 x 1080: the design at the largest factor that fits it.
stop_xvfb
start_xvfb 1920x1080x24 || fail "Xvfb did not start"
run_app 1
enter_13
for _ in 1 2 3 4 5 6 7; do next; done
xdotool windowfocus --sync "$win" || true
xdotool key F11
wait_until 10 covers_screen || fail "F11 did not make the window cover the screen"
shot fullscreen.png root
kill $pid; wait $pid 2>/dev/null || true

# The trace table beside the window in the middle of the same run, on a screen wide enough for
# both, then the first pages of the longest run's handout and worksheet saved from it. A window manager gives the table's window the
# keys, as on a desktop, and frames both windows.
stop_xvfb
start_xvfb 2560x1440x24 || fail "Xvfb did not start"
start_window_manager || fail "openbox did not come up"
# The save dialog opens in a home of its own, with nothing of the user's in it.
home=$(mktemp -d)
mkdir "$home/Documents"
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; stop_window_manager; stop_xvfb; rm -rf "$home"' EXIT
HOME=$home run_app 1
enter_13
for _ in 1 2 3 4 5 6 7; do next; done
xdotool windowactivate --sync "$win" || true
xdotool key F12
table=$(wait_window_named "^Трассировочная таблица$") || fail "F12 did not open the trace table"
wait_until 10 window_framed "$table" || fail "the trace table was not framed"
wait_settled "$table" || fail "the trace table does not come to rest"
wait_drawn root || fail "the screen does not settle"
# Both windows with their frames: the client areas grown by the frames' extents.
framed() {
    local x y w h left right top bottom
    read -r x y w h <<<"$(window_geometry "$1")"
    read -r left right top bottom <<<"$(frame_extents "$1")"
    echo $((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))
}
read -r ml mt mr mb <<<"$(framed "$win")"
read -r tl tt tr tb <<<"$(framed "$table")"
left=$((ml < tl ? ml : tl)) top=$((mt < tt ? mt : tt))
right=$((mr > tr ? mr : tr)) bottom=$((mb > tb ? mb : tb))
import -window root -crop "$((right - left))x$((bottom - top))+$left+$top" +repage \
    docs/trace-table.png
echo docs/trace-table.png
# The handout and the worksheet of the longest run, N = 2147483647: Stop, then the whole run
# (its 130 steps: two before the box, 128 after), each saved from the table's window by its key.
click_button "$win" Stop
enter_13 2147483647
for _ in $(seq 128); do next; done
# save_sheet KEY PATH: the key in the table's window, the save dialog answered with PATH.
save_sheet() {
    local dialog
    xdotool windowactivate --sync "$table" || true
    xdotool key "$1"
    dialog=$(wait_window_named "^Сохранить$") || fail "$1 did not open the save dialog"
    xdotool windowactivate --sync "$dialog" || true
    wait_drawn "$dialog" || fail "the save dialog does not settle"
    xdotool key ctrl+a
    xdotool type --delay 20 "$2"
    # The first Return may only take the completer's offer of the folder.
    for _ in 1 2 3; do
        xdotool key Return
        wait_until 3 test -s "$2" && break
    done
    test -s "$2" || { import -window root /tmp/screenshots-failed.png; fail "$2 was not saved"; }
}
handout=$home/Documents/handout.pdf
worksheet=$home/Documents/worksheet.pdf
save_sheet ctrl+p "$handout"
save_sheet ctrl+shift+p "$worksheet"
pdftoppm -r 80 -png -f 1 -singlefile "$handout" docs/handout
echo docs/handout.png
pdftoppm -r 80 -png -f 1 -singlefile "$worksheet" docs/worksheet
echo docs/worksheet.png
kill $pid; wait $pid 2>/dev/null || true
