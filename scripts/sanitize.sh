#!/usr/bin/env bash
# Builds the whole test suite with AddressSanitizer (with its LeakSanitizer) and UBSan in
# build/sanitize (the sanitize preset) and runs it through ctest. Fails on a failing test and
# on any sanitizer report, from any process the tests start, whatever its exit status.
# Usage: scripts/sanitize.sh [ctest arguments...]   e.g. scripts/sanitize.sh -R tst_runs
#
# Built with clang: its runtime writes ASan's, LSan's and UBSan's reports alike to the files
# named by log_path (g++'s libubsan writes its own to stderr only), and it is clean against
# Debian's uninstrumented Qt. The only leaks that may be suppressed are those inside a system
# library, listed one per line in tests/sanitizers.supp.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/sanitize
supp=$root/tests/sanitizers.supp
reports=$build/sanitizer-reports

# clang, its sanitizer runtime and its llvm-symbolizer, of the installed clang's release.
"$root/scripts/install-deps.sh" test sanitize
clang_version=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
symbolizer=/usr/lib/llvm-$clang_version/bin/llvm-symbolizer

# A tree configured with another compiler cannot be switched in place.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; then
    rm -rf "$build"
fi
(cd "$root" && cmake --preset sanitize >/dev/null && cmake --build --preset sanitize)

rm -rf "$reports"
mkdir -p "$reports"

# Reports go to files named report.<program>.<pid> as well as making the process fail, so that
# one from a child process, or from a test that exits 0 all the same, is not lost.
sanitizer_env() {
    local dir=$1 fast_unwind=$2
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:strict_string_checks=1:fast_unwind_on_malloc=$fast_unwind:log_path=$dir/report:log_exe_name=1"
    export LSAN_OPTIONS="suppressions=$supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:log_path=$dir/report:log_exe_name=1"
    export ASAN_SYMBOLIZER_PATH=$symbolizer
}

jobs=$(nproc)
# The frame-pointer unwinder is quick but stops at the first frame of an uninstrumented
# library, so a leak made inside Qt on our behalf would not show who asked for it.
sanitizer_env "$reports" 1
set +e
ctest --test-dir "$build" --output-on-failure -j "$jobs" "$@"
status=$?
set -e

shopt -s nullglob
found=("$reports"/report.*)
if [ ${#found[@]} -eq 0 ] && [ "$status" -eq 0 ]; then
    echo "sanitize: no sanitizer reports; every test passed under ASan, LSan and UBSan"
    exit 0
fi

for f in "${found[@]}"; do
    echo "===== ${f#"$reports"/}"
    cat "$f"
done
if [ ${#found[@]} -gt 0 ]; then
    # Again with the slow unwinder, which walks through Qt's frames, for whole stacks.
    full=$reports/full-stacks
    mkdir -p "$full"
    sanitizer_env "$full" 0
    echo "sanitize: running the failed tests again with whole stacks"
    ctest --test-dir "$build" --rerun-failed -j "$jobs" "$@" >/dev/null 2>&1 || true
    for f in "$full"/report.*; do
        echo "===== whole stack: ${f#"$full"/}"
        cat "$f"
    done
fi
echo "sanitize: FAILED: ${#found[@]} sanitizer report(s), ctest exit status $status" \
    "(reports kept in ${reports#"$root"/})" >&2
exit 1
