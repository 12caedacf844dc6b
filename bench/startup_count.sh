#!/usr/bin/env bash
# Start-up in instructions: what callgrind counts from exec to the first frame a program hands to
# the X server, for the program, the bare window (bench/bare_window.cpp) and the window's texts
# alone (bench/text_window.cpp), under Xvfb with a session D-Bus, as bench/startup.sh times them.
# Callgrind dumps its counts when the first QBackingStore::flush returns, all threads together;
# the program is ended once that dump is written. Address randomisation is off and Qt's hash
# seed fixed; what noise is left (the random hash salt of the XML parser that reads fontconfig's
# configuration, the order in which X events arrive) keeps repeated counts within about 0.1 %.
# The programs run in turn, round after round; the figures are the medians.
#
# Prints every count, then "RESULT startup_ir_LABEL" (median instructions),
# "startup_ir_spread_pct_LABEL" (largest minus smallest, in per cent of the median) and the
# ratios "startup_ir_ratio_LABEL" to the bare window and "startup_ir_over_text_loopdemo" of the
# program to the texts alone.
# Usage: bench/startup_count.sh [BUILD-DIR [RUNS]]   (default build/bench, 3 runs each)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/bench}")
runs=${2:-3}

if [ -z "${LOOPDEMO_COUNT_INNER:-}" ]; then
    . scripts/xvfb.sh
    trap stop_xvfb EXIT
    start_xvfb || { echo "startup_count: Xvfb did not start" >&2; exit 1; }
    LOOPDEMO_COUNT_INNER=1 dbus-run-session -- "$0" "$build" "$runs" \
        2> >(grep -v 'dbus-daemon' >&2)
    exit
fi

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORMTHEME= LANG=C.UTF-8 LC_ALL=C.UTF-8 QT_HASH_SEED=0

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# count PROGRAM: the instructions up to its first flushed frame.
count() {
    local out=$tmp/callgrind.out pid
    rm -f "$out"*
    setarch -R valgrind --tool=callgrind --dump-after='QBackingStore::flush*' \
        --callgrind-out-file="$out" "$1" >/dev/null 2>"$tmp/valgrind.log" &
    pid=$!
    # The first dump is complete once its totals line is written.
    for _ in $(seq 1200); do
        grep -qs '^totals:' "$out.1" && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    if ! grep -qs '^totals:' "$out.1"; then
        echo "startup_count: $1 showed no frame within two minutes" >&2
        cat "$tmp/valgrind.log" >&2
        return 1
    fi
    awk '/^totals:/ {print $2; exit}' "$out.1"
}

labels=(loopdemo text bare)
declare -A program=([loopdemo]=$build/src/loopdemo [text]=$build/bench/text_window
    [bare]=$build/bench/bare_window)
declare -A counts
for ((round = 1; round <= runs; ++round)); do
    for label in "${labels[@]}"; do
        n=$(count "${program[$label]}")
        counts[$label]+="$n "
        printf '%-8s round %d: %d instructions\n' "$label" "$round" "$n"
    done
done

declare -A median
for label in "${labels[@]}"; do
    read -r median[$label] spread < <(tr ' ' '\n' <<<"${counts[$label]}" | grep . | sort -n |
        awk '{v[NR] = $1} END {m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2;
            printf "%.0f %.3f\n", m, 100 * (v[NR] - v[1]) / m}')
    echo "RESULT startup_ir_$label ${median[$label]}"
    echo "RESULT startup_ir_spread_pct_$label $spread"
done
awk -v p="${median[loopdemo]}" -v t="${median[text]}" -v b="${median[bare]}" 'BEGIN {
    printf "RESULT startup_ir_ratio_loopdemo %.4f\n", p / b
    printf "RESULT startup_ir_ratio_text %.4f\n", t / b
    printf "RESULT startup_ir_over_text_loopdemo %.4f\n", p / t
}'
