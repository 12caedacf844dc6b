#!/usr/bin/env bash
# Regenerates the screenshots in docs/: the real window under Xvfb, driven with xdotool the way a
# teacher would (Start, Next, typing N into the box), captured with ImageMagick's import.
# Usage: scripts/screenshots.sh [build-dir]   (default build/release, built if missing)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh run screenshots
build=${1:-build/release}
if [ ! -x "$build/src/loopdemo" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DLOOPDEMO_BUILD_TESTS=OFF >/dev/null
    cmake --build "$build" --target loopdemo >/dev/null
fi
app=$(realpath "$build/src/loopdemo")

. scripts/xvfb.sh
pid=
trap '[ -z "$pid" ] || kill "$pid" 2>/dev/null || true; stop_xvfb' EXIT
start_xvfb 1920x1400x24 || { echo "screenshots: Xvfb did not start" >&2; exit 1; }

window() { xdotool search --sync --name "Циклы с условием" | head -1; }
# Positions on the window, from the design: the button bar's buttons and the tabs.
click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.3; }
start() { click 44 583; }
next() { click 122 583; }
shot() { import -window "$win" "docs/$1"; echo "docs/$1"; }

run_app() {
    QT_QPA_PLATFORMTHEME= QT_SCALE_FACTOR=${1:-1} "$app" >/dev/null 2>&1 &
    pid=$!
    win=$(window)
    sleep 0.5
}

mkdir -p docs
run_app 1
shot start.png
start
next # the input box opens
xdotool type --delay 50 13
xdotool key Return
sleep 0.3
for _ in 1 2 3 4 5 6 7; do next; done # into the second pass of the loop
shot screenshot.png
for _ in $(seq 14); do next; done # to the result and the end
shot finished.png
click 190 12 # the second tab
shot program-text.png
kill $pid; wait $pid 2>/dev/null || true

for scale in 1.5 2; do
    run_app $scale
    s=${scale/./}
    xdotool mousemove --window "$win" $(awk "BEGIN{print int(44*$scale), int(583*$scale)}") click 1
    sleep 0.3
    shot "scale-$scale.png"
    kill $pid; wait $pid 2>/dev/null || true
done

# Full screen on a projector's 1920 x 1080: the design at the largest factor that fits it.
stop_xvfb
start_xvfb 1920x1080x24 || { echo "screenshots: Xvfb did not start" >&2; exit 1; }
run_app 1
start
next
xdotool type --delay 50 13
xdotool key Return
sleep 0.3
for _ in 1 2 3 4 5 6 7; do next; done
xdotool windowfocus --sync "$win" || true
xdotool key F11
sleep 1
import -window root docs/fullscreen.png
echo docs/fullscreen.png
kill $pid; wait $pid 2>/dev/null || true
