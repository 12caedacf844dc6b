#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through ctest. The tests use
# Qt's offscreen platform, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/test
ctest --test-dir build/test --output-on-failure -j "$(nproc)" "$@"
