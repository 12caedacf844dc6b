#!/usr/bin/env bash
# Starting the real program again while it runs, as a user double-clicking its menu entry twice
# does: each new window opens a title bar's height down and right of the one before, so every
# caption stays in sight; a place freed by a program that ended is taken again.
# Usage: with-xvfb.sh tst_x11_second_start.sh PATH-TO-LOOPDEMO. Exits 77 (skipped) without
# xdotool or xwininfo, or without a session bus.
set -euo pipefail
app=$1
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || { echo "SKIP: no session bus"; exit 77; }

. "$(dirname "$0")/../scripts/window.sh"
need_x11_tools xdotool xwininfo

pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done' EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The id of the visible window of process $1, once there is one.
window_of() { xdotool search --onlyvisible --pid "$1" 2>/dev/null | head -n 1 | grep .; }
# Starts the program and sets X and Y to the position of its window, once it shows and the
# program has moved it aside.
start() {
    "$app" >/dev/null 2>&1 &
    local started=$! id w h
    pids+=("$started")
    wait_until 10 window_of "$started" >/dev/null || return 1
    id=$(window_of "$started")
    wait_settled "$id" || return 1
    read -r X Y w h < <(window_geometry "$id")
}

start || fail "the first window did not show"
x1=$X y1=$Y
start || fail "the second window did not show"
x2=$X y2=$Y
start || fail "the third window did not show"
x3=$X y3=$Y
echo "windows at ($x1, $y1), ($x2, $y2), ($x3, $y3)"
[ "$((x2 - x1)) $((y2 - y1))" = "32 32" ] || fail "the second window is not 32 px down and right of the first"
[ "$((x3 - x2)) $((y3 - y2))" = "32 32" ] || fail "the third window is not 32 px down and right of the second"
echo "PASS: each new window one step aside"

kill "${pids[1]}"
wait "${pids[1]}" 2>/dev/null || true
start || fail "the fourth window did not show"
[ "$X $Y" = "$x2 $y2" ] || fail "after the second ended, a new window is at ($X, $Y), not at its place ($x2, $y2)"
echo "PASS: a freed place is taken again"
