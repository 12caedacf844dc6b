#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite through ctest. The tests use
# Qt's offscreen platform, so no display is needed.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test
# Warnings in our own targets fail the build in CI (.ci/run sets LOOPDEMO_WERROR=ON, which the
# test preset reads), on the toolchains it tests; elsewhere a newer compiler's new warning is
# shown but stops no build. Qt's headers are system headers.
cmake --preset test >/dev/null
cmake --build --preset test -j6
ctest --preset test -j6 "$@"
