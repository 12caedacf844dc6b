#!/usr/bin/env bash
# Start-up figures under Xvfb with a session D-Bus, as on a desktop: the time from starting the
# program to its first painted frame and its peak resident memory (VmHWM) once it has settled,
# against the bare Qt window of bench/bare_window.cpp, started in turn with it. The window's
# texts alone, painted by one widget (bench/text_window.cpp), run beside them: what they cost
# over the bare window is Qt's floor for this window, whatever its widget tree.
# The first frame of each is kept in OUT-DIR as a PNG, to show what was counted as painted.
# Usage: bench/startup.sh [BUILD-DIR [RUNS [OUT-DIR]]]   (default build/bench, 20 runs each)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/bench}")
runs=${2:-20}
out=$(mkdir -p "${3:-$build/bench-results}" && realpath "${3:-$build/bench-results}")

. scripts/xvfb.sh
tmp=$(mktemp -d)
cleanup() {
    stop_xvfb
    rm -rf "$tmp"
}
trap cleanup EXIT
start_xvfb || { echo "startup: Xvfb did not start" >&2; exit 1; }

# Both programs see the same environment: the X11 platform, no desktop's platform theme.
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORMTHEME= LANG=C.UTF-8 LC_ALL=C.UTF-8

dbus-run-session -- "$build/firstframe" --runs "$runs" --warmup 3 --frames "$tmp" \
    loopdemo "$build/src/loopdemo" text "$build/bench/text_window" bare "$build/bench/bare_window" \
    2> >(grep -v dbus-daemon >&2)
for f in "$tmp"/*.ppm; do
    convert "$f" "$out/first-frame-$(basename "$f" .ppm).png" 2>/dev/null || true
done
