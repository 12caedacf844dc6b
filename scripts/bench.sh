#!/usr/bin/env bash
# Builds the benchmarks (build/bench, Release) and runs all of them, then prints the table of
# figures against their targets. Takes about eight minutes, most of it the one-second rhythm and
# the idle measurements, which cannot be hurried. Logs and first frames go to
# build/bench/bench-results/. Usage: scripts/bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh bench

build=build/bench
cmake --preset bench >/dev/null
cmake --build --preset bench
out=$build/bench-results
mkdir -p "$out"
rm -f "$out"/*.log
results=$out/results.txt
: >"$results"

# Runs one benchmark, keeps its output in the results folder, shows it and collects its RESULT
# lines.
step() {
    local name=$1
    shift
    echo "== $name"
    if ! "$@" >"$out/$name.log" 2>&1; then
        cat "$out/$name.log"
        echo "bench: $name failed" >&2
        exit 1
    fi
    grep -v -E '^RESULT |XDG_RUNTIME_DIR' "$out/$name.log" || true
    grep '^RESULT ' "$out/$name.log" >>"$results" || true
}

# The benchmarks pick the offscreen platform themselves, on the tests' screen (bench/benchsupport.h).
offscreen=(env -u QT_QPA_PLATFORM QT_QPA_PLATFORMTHEME= LANG=C.UTF-8 LC_ALL=C.UTF-8)
callgrind() { # callgrind STEPS [grab] -> instructions per step
    local file
    file=$(mktemp)
    # A fixed hash seed and no address randomisation: Qt's random seed and hashes of pointers
    # would make the count differ a little from run to run.
    "${offscreen[@]}" QT_HASH_SEED=0 setarch -R valgrind --tool=callgrind \
        --toggle-collect=loopdemo_measured_step --callgrind-out-file="$file" \
        "$build/bench/step_count" "$@" >/dev/null 2>&1
    awk -v steps="$1" '/^(summary|totals):/ {print $2 / steps; exit}' "$file"
    rm -f "$file"
}

step startup bench/startup.sh "$build" 20 "$out"
step startup_count bench/startup_count.sh "$build" 5
step step "${offscreen[@]}" "$build/bench/bench_step" --benchmark_repetitions=3
echo "== callgrind"
ir1=$(callgrind 2000)
ir2=$(callgrind 2000)
irgrab=$(callgrind 100 grab)
{
    echo "RESULT callgrind_ir_per_step $ir1"
    echo "RESULT callgrind_ir_per_step_again $ir2"
    echo "RESULT callgrind_grab_ir_per_step $irgrab"
} | tee -a "$results"
# The longest run's handout and worksheet (bench/handout_count.cpp), each counted alone.
sheet() { # sheet handout|worksheet -> instructions
    local file
    file=$(mktemp)
    "${offscreen[@]}" QT_HASH_SEED=0 setarch -R valgrind --tool=callgrind \
        --toggle-collect="loopdemo_measured_$1" --callgrind-out-file="$file" \
        "$build/bench/handout_count" >/dev/null 2>&1
    awk '/^(summary|totals):/ {print $2; exit}' "$file"
    rm -f "$file"
}
{
    echo "RESULT handout_ir $(sheet handout)"
    echo "RESULT worksheet_ir $(sheet worksheet)"
} | tee -a "$results"
# The trace table's figures (bench/trace_step_count.cpp): a step of the longest run with the
# table open, closed after it was open, or never opened, in the loop's 2nd pass (rows 8 to 11)
# and its 31st (rows 124 to 127), and F12 opening it on 130 rows.
trace_callgrind() { # trace_callgrind MODE FROM [COUNT] -> instructions (per step with COUNT)
    local file
    file=$(mktemp)
    "${offscreen[@]}" QT_HASH_SEED=0 setarch -R valgrind --tool=callgrind \
        --toggle-collect=loopdemo_measured_step --callgrind-out-file="$file" \
        "$build/bench/trace_step_count" "$@" >/dev/null 2>&1
    awk -v steps="${3:-1}" '/^(summary|totals):/ {print $2 / steps; exit}' "$file"
    rm -f "$file"
}
# Every step of rows 8 to 130 with the table open, each counted alone (a dump after each): the
# dearest one and its row, and the dearest of the ordinary ones, which neither widen a column or
# the row numbers nor let a scroll bar come (the driver names those: the cells that move are
# painted again once) and do not end the run (130).
trace_steps_each() { # -> "ROW INSTRUCTIONS" for the dearest step, then for the dearest ordinary
    local dir
    dir=$(mktemp -d)
    "${offscreen[@]}" QT_HASH_SEED=0 setarch -R valgrind --tool=callgrind \
        --toggle-collect=loopdemo_measured_step --dump-after=loopdemo_measured_step \
        --callgrind-out-file="$dir/step" "$build/bench/trace_step_count" open 8 123 \
        2>/dev/null | awk '$1 == "RELAID" {print $2}' >"$dir/relaid"
    for f in "$dir"/step.*; do
        awk -v n="${f##*.}" '/^(summary|totals):/ {print n + 7, $2; exit}' "$f"
    done | sort -k2,2nr >"$dir/all"
    head -1 "$dir/all"
    awk 'NR == FNR {relaid[$1] = 1; next} !($1 in relaid) && $1 != 130' "$dir/relaid" "$dir/all" |
        head -1
    echo "$(wc -l <"$dir/relaid") $(paste -sd, "$dir/relaid")"
    rm -rf "$dir"
}
echo "== trace table, callgrind"
{
    echo "RESULT trace_open_ir_per_step_pass2 $(trace_callgrind open 8 4)"
    echo "RESULT trace_open_ir_per_step_pass16 $(trace_callgrind open 64 4)"
    echo "RESULT trace_open_ir_per_step_pass31 $(trace_callgrind open 124 4)"
    echo "RESULT trace_open_ir_step_row10 $(trace_callgrind open 10 1)"
    {
        read -r row ir
        echo "RESULT trace_open_ir_step_max $ir"
        echo "RESULT trace_open_ir_step_max_row $row"
        read -r row ir
        echo "RESULT trace_open_ir_step_max_ordinary $ir"
        echo "RESULT trace_open_ir_step_max_ordinary_row $row"
        read -r count relaid
        echo "RESULT trace_open_steps_relaid $count"
        echo "# the steps that widened a column or let a scroll bar come: rows $relaid"
    } < <(trace_steps_each)
    echo "RESULT trace_closed_ir_per_step_pass2 $(trace_callgrind closed 8 4)"
    echo "RESULT trace_never_ir_per_step_pass2 $(trace_callgrind never 8 4)"
    echo "RESULT trace_closed_ir_per_step_pass31 $(trace_callgrind closed 124 4)"
    echo "RESULT trace_never_ir_per_step_pass31 $(trace_callgrind never 124 4)"
    echo "RESULT trace_opening_ir_130_rows $(trace_callgrind opening 130)"
    echo "RESULT trace_reopening_ir_130_rows $(trace_callgrind reopening 130)"
} | tee -a "$results"
step lesson "${offscreen[@]}" "$build/bench/long_lesson" 100000
step rhythm "${offscreen[@]}" "$build/bench/rhythm" 60
step idle bench/idle.sh "$build" 10

val() { awk -v k="$1" '$2 == k {v = $3} END {if (v == "") exit 1; print v}' "$results"; }
# calc FORMAT EXPRESSION: the expression, over the figures by name, printed with FORMAT.
calc() {
    awk -v f="$1" "$(awk '{printf "BEGIN {%s = %s}\n", $2, $3}' "$results")
        BEGIN {printf f, ($2)}"
}
met() { calc '%d' "$1" | sed 's/^1$/yes/; s/^0$/**no**/'; }

echo
echo "| figure | measured | target | met? |"
echo "|---|---|---|---|"
echo "| start to first painted frame | $(calc '%.2fx the bare window' startup_ratio_loopdemo), $(calc '%.2fx the texts alone' 'startup_ms_loopdemo / startup_ms_text') ($(calc '%.0f' startup_ms_loopdemo) ms vs $(calc '%.0f' startup_ms_bare) ms and $(calc '%.0f' startup_ms_text) ms, medians of $(val startup_runs) starts each, in turn) | ≤ 1.4x | $(met 'startup_ratio_loopdemo <= 1.4') |"
echo "| start to first flushed frame: instructions | $(calc '%.1f' 'startup_ir_loopdemo / 1e6') M, $(calc '%.2fx' startup_ir_ratio_loopdemo) the bare window ($(calc '%.1f' 'startup_ir_bare / 1e6') M), $(calc '%.2fx' startup_ir_over_text_loopdemo) the texts alone ($(calc '%.1f' 'startup_ir_text / 1e6') M) (callgrind, medians of 5 starts; spread $(calc '%.2f' startup_ir_spread_pct_loopdemo)%, $(calc '%.2f' startup_ir_spread_pct_bare)%, $(calc '%.2f' startup_ir_spread_pct_text)%) | (for comparison) | |"
echo "| peak resident memory after start | $(calc '%.2fx' hwm_ratio_loopdemo) ($(calc '%.1f' 'hwm_kib_loopdemo / 1024') MiB vs $(calc '%.1f' 'hwm_kib_bare / 1024') MiB VmHWM) | ≤ 1.2x | $(met 'hwm_ratio_loopdemo <= 1.2') |"
echo "| the window's texts alone, one widget (Qt's floor) | $(calc '%.2fx' startup_ratio_text) ($(calc '%.0f' startup_ms_text) ms), $(calc '%.2fx' hwm_ratio_text) memory ($(calc '%.1f' 'hwm_kib_text / 1024') MiB) | (for comparison) | |"
echo "| one loop step, handled and painted: instructions | $(calc '%.0f' callgrind_ir_per_step) per step (callgrind; two runs differ by $(calc '%.3f' '100 * (callgrind_ir_per_step - callgrind_ir_per_step_again) / callgrind_ir_per_step' | tr -d -)%) | ≤ 1.5 million | $(met 'callgrind_ir_per_step <= 1500000') |"
echo "| one loop step, handled and painted: time | median $(calc '%.3f' 'step_median_us / 1000') ms, 99th percentile $(calc '%.3f' 'step_p99_us / 1000') ms (Google Benchmark, offscreen) | median ≤ 1 ms | $(met 'step_median_us <= 1000') |"
echo "| the same step, then grab() of the whole window | $(calc '%.0f' callgrind_grab_ir_per_step) instructions, median $(calc '%.2f' 'step_grab_median_us / 1000') ms | (for comparison) | |"
echo "| the longest run's (N = 2147483647, 130 rows) handout as PDF: instructions | $(calc '%.0f' 'handout_ir / 1e6') M (the worksheet $(calc '%.0f' 'worksheet_ir / 1e6') M; callgrind) | ≤ 0.5 G | $(met 'handout_ir <= 500000000') |"
echo "| a step with the trace table open | $(calc '%.2f' 'trace_open_ir_per_step_pass31 / 1e6') M instructions at rows 124-127 (the 31st pass), $(calc '%.2f' 'trace_open_ir_per_step_pass16 / 1e6') M at rows 64-67, $(calc '%.2f' 'trace_open_ir_per_step_pass2 / 1e6') M at rows 8-11, $(calc '%.3fx' 'trace_open_ir_per_step_pass31 / trace_open_ir_per_step_pass2'); every ordinary step at most $(calc '%.2f' 'trace_open_ir_step_max_ordinary / 1e6') M (row $(val trace_open_ir_step_max_ordinary_row)); of the $(val trace_open_steps_relaid) that widen a column or let a scroll bar come, the dearest $(calc '%.2f' 'trace_open_ir_step_max / 1e6') M (row $(val trace_open_ir_step_max_row)), row 10, where the numbers' column widens, $(calc '%.2f' 'trace_open_ir_step_row10 / 1e6') M | ≤ 4 M, within 10 % | $(met 'trace_open_ir_per_step_pass31 <= 4e6 && trace_open_ir_step_max_ordinary <= 4e6 && trace_open_ir_per_step_pass31 <= 1.1 * trace_open_ir_per_step_pass2 && trace_open_ir_per_step_pass31 >= 0.9 * trace_open_ir_per_step_pass2') |"
echo "| a step with the trace table closed | $(calc '%.3fx' 'trace_closed_ir_per_step_pass31 / trace_never_ir_per_step_pass31') one of a program that never opened it ($(calc '%.0f' trace_closed_ir_per_step_pass31) vs $(calc '%.0f' trace_never_ir_per_step_pass31), 31st pass) | ≤ 1.05x | $(met 'trace_closed_ir_per_step_pass31 <= 1.05 * trace_never_ir_per_step_pass31') |"
echo "| F12 on 130 rows, to the first frame | $(calc '%.1f' 'trace_opening_ir_130_rows / 1e6') M the first time (the window made, its faces loaded), $(calc '%.1f' 'trace_reopening_ir_130_rows / 1e6') M opened again | ≤ 30 M | $(met 'trace_reopening_ir_130_rows <= 30e6') (again), $(met 'trace_opening_ir_130_rows <= 30e6') (first) |"
echo "| memory over a long lesson | VmRSS $(calc '%+.0f' lesson_rss_growth_kib) KiB, heap in use $(calc '%+.0f' lesson_heap_growth_kib) KiB, over $(calc '%.0f' lesson_steps) steps in $(val lesson_runs) runs | < 1 MiB | $(met 'lesson_rss_growth_kib < 1024') |"
echo "| the automatic rhythm | $(val rhythm_intervals) intervals, $(calc '%.1f' rhythm_min_ms) to $(calc '%.1f' rhythm_max_ms) ms (mean $(calc '%.2f' rhythm_mean_ms)), trend over the run $(calc '%+.2f' rhythm_drift_ms) ms | every interval 1000 ± 15 ms, no drift (trend within ± 2 ms) | $(met 'rhythm_min_ms >= 985 && rhythm_max_ms <= 1015 && rhythm_drift_ms <= 2 && rhythm_drift_ms >= -2') |"
echo "| idle cost, stopped | $(calc '%.1f' idle_stopped_cpu_ms) ms of CPU in 10 s, $(calc '%.1f' idle_stopped_wakeups_per_s) wake-ups/s | ~0 (no polling) | $(met 'idle_stopped_cpu_ms <= 5 && idle_stopped_wakeups_per_s <= 1') |"
echo "| idle cost, Auto | $(calc '%.2f' idle_auto_core_pct)% of a core ($(calc '%.1f' idle_auto_cpu_ms) ms of CPU in 10 s) | < 1% of a core | $(met 'idle_auto_core_pct < 1') |"
