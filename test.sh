#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through ctest. The tests use
# Qt's offscreen platform, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
# Warnings in our own targets fail the build in CI (.ci/run sets LOOPDEMO_WERROR=ON), on the
# toolchains it tests; elsewhere a newer compiler's new warning is shown but stops no build.
cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug "-DLOOPDEMO_WERROR=${LOOPDEMO_WERROR:-OFF}" >/dev/null
cmake --build build/test -j6
ctest --test-dir build/test --output-on-failure -j6 "$@"
