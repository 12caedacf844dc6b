#!/usr/bin/env bash
# Builds the benchmarks in build/bench and runs the long soak: whole runs through the real
# window under the offscreen platform, every screen checked, resident memory compared after a
# warm-up and at the end. Fails on the first wrong run or on growth of 1 MiB or more.
# Usage: scripts/soak.sh [runs] [seed]   (default 10000 runs, seed 1)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/bench

"$root/scripts/install-deps.sh" test bench
(cd "$root" && cmake --preset bench >/dev/null && cmake --build --preset bench --target soak)

# A runtime directory of its own, so that Qt neither warns nor makes one under /tmp.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
# The soak picks the offscreen platform itself, on the tests' screen.
XDG_RUNTIME_DIR=$runtime QT_QPA_PLATFORMTHEME='' LANG=C.UTF-8 \
    LC_ALL=C.UTF-8 "$build/bench/soak" "$@"
