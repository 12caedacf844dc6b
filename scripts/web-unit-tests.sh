#!/usr/bin/env bash
# Opt-in: the test suite itself in headless Chromium. Builds every test executable for the
# browser against the cached Qt for WebAssembly (each link runs Asyncify over the whole program,
# so this takes a while: about a minute and 250 CPU seconds per test executable here), then runs
# them one page each. CI runs the page's smoke test instead (scripts/web-test.sh).
#
# Usage: scripts/web-unit-tests.sh [TEST...]
# Settings: as for scripts/web-build.sh and scripts/web-test.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The test pages start their programs with Qt 6.4's loader (web/unit-test.html).
export LOOPDEMO_WEB_QT=${LOOPDEMO_WEB_QT:-6.4}
eval "$(scripts/web-build.sh --qt-only)"
export EMSDK NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
cores=$(nproc)
jobs=${LOOPDEMO_JOBS:-$((cores < 8 ? cores : 8))}

build=$root/build/wasm-tests
"$LOOPDEMO_WASM_QT/bin/qt-cmake" -G Ninja -S "$root" -B "$build" -Wno-dev \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DLOOPDEMO_BUILD_TESTS=ON \
    -DCMAKE_PROJECT_INCLUDE="$root/web/unit-tests.cmake" >/dev/null
targets=("$@")
[ ${#targets[@]} -gt 0 ] ||
    mapfile -t targets < <(sed -n 's/^loopdemo_add_test(\(tst_[a-z0-9_]*\).*/\1/p' tests/CMakeLists.txt)
cmake --build "$build" -j"$jobs" --target "${targets[@]}"

pages=$build/pages
rm -rf "$pages"
mkdir -p "$pages"
cp web/unit-test.html "$pages/"
for t in "${targets[@]}"; do
    cp "$build/tests/$t.js" "$build/tests/$t.wasm" "$pages/"
    [ ! -f "$build/tests/$t.data" ] || cp "$build/tests/$t.data" "$pages/"
done

scripts/web-test.sh --unit "$pages" "${targets[@]}"
