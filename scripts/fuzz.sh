#!/usr/bin/env bash
# Fuzzes StrToInt for a bounded time: scripts/fuzz.sh [seconds] (default 60).
# Builds build/fuzz/ with clang, runs libFuzzer on a scratch copy of the seed corpus, prints the
# number of executions and fails on any crash, sanitizer report or mismatch with the reference.
set -euo pipefail

seconds=${1:-60}
if ! [[ $seconds =~ ^[0-9]+$ ]] || ((seconds == 0)); then
    echo "usage: $0 [seconds]" >&2
    exit 2
fi

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$root/build/fuzz
seeds=$root/fuzz/corpus/strtoint
# 255 UTF-16 units, as the input box allows, take at most 3 bytes each in UTF-8.
max_len=$((255 * 3))

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

fuzzer_links() {
    command -v clang++ >/dev/null 2>&1 || return 1
    printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char *, unsigned long) { return 0; }\n' \
        >"$scratch/probe.cpp"
    clang++ -fsanitize=fuzzer,address,undefined "$scratch/probe.cpp" -o "$scratch/probe" \
        >/dev/null 2>&1
}

"$root/scripts/install-deps.sh" run fuzz
fuzzer_links || { echo "clang++ cannot link a libFuzzer target" >&2; exit 1; }

(cd "$root" && cmake --preset fuzz >/dev/null &&
    cmake --build --preset fuzz --target fuzz_strtoint --parallel)

corpus=$scratch/corpus
mkdir "$corpus"
cp "$seeds"/* "$corpus"/
artifacts=$build/artifacts
mkdir -p "$artifacts"
log=$scratch/fuzz.log

set +e
"$build/fuzz/fuzz_strtoint" "$corpus" \
    -max_total_time="$seconds" -max_len="$max_len" -timeout=10 \
    -dict="$root/fuzz/strtoint.dict" -artifact_prefix="$artifacts/" -print_final_stats=1 \
    2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e

execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
echo "fuzz_strtoint: ${execs:-unknown} executions in ${seconds} s"
if ((status != 0)); then
    echo "fuzz_strtoint FAILED (exit status $status); inputs kept in $artifacts/" >&2
    exit "$status"
fi
