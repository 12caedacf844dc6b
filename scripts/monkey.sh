#!/usr/bin/env bash
# Plays a million random actions (or as many as asked) on the real window against the monkey's
# reference (tests/tst_monkey.cpp), in lessons of up to 200 actions, several processes at once,
# and prints how many actions went by per second and the result. Each batch of lessons has a
# seed of its own, printed as it starts (the suite's run keeps one fixed seed); a failing lesson
# is printed shrunk, with its seed and the RC_PARAMS that replays it.
# Usage: scripts/monkey.sh [ACTIONS [JOBS]]   (default 1000000 actions, 2 jobs)
set -euo pipefail
cd "$(dirname "$0")/.."
actions=${1:-1000000}
jobs=${2:-2}
scripts/install-deps.sh test
cmake --preset test >/dev/null
cmake --build --preset test --target tst_monkey >/dev/null
monkey=build/test/tests/tst_monkey
out=build/test/monkey
rm -rf "$out"
mkdir -p "$out"

export QT_QPA_PLATFORM=offscreen:configfile=$PWD/tests/offscreen-screen.json QT_QPA_PLATFORMTHEME=
export LANG=C.UTF-8 LC_ALL=C.UTF-8
# One process plays lessons until its share of the actions has gone by, a batch at a time.
play_share() {
    local share=$1 log=$2 done=0 batch seed
    while [ "$done" -lt "$share" ]; do
        seed=$(od -An -N4 -tu4 /dev/urandom | tr -d ' ')
        echo "monkey: seed $seed" >&2
        RC_PARAMS="max_success=100 max_size=200 seed=$seed verbose_progress=0" "$monkey" \
            randomLessons >"$log.last" 2>&1 || {
            { cat "$log.last"; echo "FAILED with seed $seed"; } >>"$log"
            return 1
        }
        batch=$(sed -n 's/.*monkey: \([0-9]*\) actions.*/\1/p' "$log.last")
        done=$((done + ${batch:-0}))
        echo "$batch" >>"$log"
    done
}
start=$(date +%s%N)
pids=()
for i in $(seq "$jobs"); do
    play_share $(((actions + jobs - 1) / jobs)) "$out/job$i.log" &
    pids+=($!)
done
status=0
for pid in "${pids[@]}"; do wait "$pid" || status=1; done
cat "$out"/job*.log | awk -v ns="$(($(date +%s%N) - start))" -v jobs="$jobs" '
    /^[0-9]+$/ { played += $1 }
    END { s = ns / 1e9; printf "monkey: %d actions in %.0f s on %d processes, %.0f actions per second\n", played, s, jobs, played / s }'

if [ "$status" -ne 0 ]; then
    grep -h -B2 -A30 'Falsifiable\|FAIL' "$out"/job*.log | grep -v QWARN | head -80
    echo "monkey: FAILED (logs in $out/)"
    exit 1
fi
echo "monkey: passed"
