#!/usr/bin/env bash
# Idle cost: the CPU time the program uses in 10 s while it stands stopped, and in 10 s of an
# automatic run, under Xvfb with a session D-Bus. Auto is clicked with xdotool and the input box
# answered with 2147483647, so the run goes on (31 passes, about 130 s) for the whole window.
# CPU time is the sum over the program's threads of /proc/PID/task/*/schedstat (nanoseconds),
# with utime + stime from /proc/PID/stat beside it; wake-ups are context switches.
# Usage: bench/idle.sh [BUILD-DIR [SECONDS]]     (default build/bench, 10 s each)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build/bench}")
seconds=${2:-10}

if [ -z "${LOOPDEMO_IDLE_INNER:-}" ]; then
    . scripts/xvfb.sh
    trap stop_xvfb EXIT
    start_xvfb || { echo "idle: Xvfb did not start" >&2; exit 1; }
    LOOPDEMO_IDLE_INNER=1 dbus-run-session -- "$0" "$build" "$seconds" 2> >(grep -v 'dbus-daemon' >&2)
    exit
fi

unset QT_QPA_PLATFORM
export QT_QPA_PLATFORMTHEME= LANG=C.UTF-8 LC_ALL=C.UTF-8

"$build/src/loopdemo" >/dev/null 2>&1 &
pid=$!
trap 'kill $pid 2>/dev/null || true' EXIT

# CPU nanoseconds, clock ticks and context switches of all the program's threads.
cpu_ns() { cat /proc/"$pid"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%.0f", s}'; }
ticks() { awk '{print $14 + $15}' /proc/"$pid"/stat; }
switches() {
    cat /proc/"$pid"/task/*/status 2>/dev/null |
        awk '/^(voluntary|nonvoluntary)_ctxt_switches/ {s += $2} END {print s}'
}
hz=$(getconf CLK_TCK)

# Prints "cpu-ms percent-of-a-core wakeups-per-second ticks-ms" for SECONDS of what runs now.
measure() {
    local n0 t0 w0 c0 n1 t1 w1 c1
    n0=$(cpu_ns) t0=$(ticks) w0=$(switches) c0=$(date +%s%N)
    sleep "$seconds"
    n1=$(cpu_ns) t1=$(ticks) w1=$(switches) c1=$(date +%s%N)
    awk -v n="$((n1 - n0))" -v c="$((c1 - c0))" -v w="$((w1 - w0))" -v t="$((t1 - t0))" -v hz="$hz" \
        'BEGIN {printf "%.1f %.3f %.1f %.0f\n", n / 1e6, 100 * n / c, w * 1e9 / c, t * 1000 / hz}'
}

win=$(timeout 20 xdotool search --sync --onlyvisible --name "Циклы с условием" | head -1)
sleep 2 # past the first frames and whatever Qt does once after start
read -r stopped_ms stopped_pct stopped_wakeups stopped_ticks < <(measure)
echo "stopped: ${stopped_ms} ms of CPU in ${seconds} s (${stopped_pct}% of a core, ${stopped_ticks} ms by utime+stime), ${stopped_wakeups} wake-ups/s"

# Auto, at its place on the button bar; the input box comes after one second.
xdotool mousemove --window "$win" 289 583 click 1
box=$(timeout 10 xdotool search --sync --onlyvisible --name "Ввод целого числа" | head -1)
[ -n "$box" ] || { echo "idle: the input box did not open after Auto" >&2; exit 1; }
sleep 0.2
xdotool type --delay 20 2147483647
xdotool key Return
sleep 1.5
if xdotool search --onlyvisible --name "Ввод целого числа" >/dev/null 2>&1; then
    echo "idle: the input box is still open" >&2
    exit 1
fi
read -r auto_ms auto_pct auto_wakeups auto_ticks < <(measure)
echo "auto:    ${auto_ms} ms of CPU in ${seconds} s (${auto_pct}% of a core, ${auto_ticks} ms by utime+stime), ${auto_wakeups} wake-ups/s"

echo "RESULT idle_stopped_cpu_ms $stopped_ms"
echo "RESULT idle_stopped_core_pct $stopped_pct"
echo "RESULT idle_stopped_wakeups_per_s $stopped_wakeups"
echo "RESULT idle_auto_cpu_ms $auto_ms"
echo "RESULT idle_auto_core_pct $auto_pct"
echo "RESULT idle_auto_wakeups_per_s $auto_wakeups"
