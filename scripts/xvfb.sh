# shellcheck shell=bash
# Sourced by the scripts and tests that need an X display of their own.
#
# start_xvfb [SCREEN]: starts a private Xvfb (it picks a free display number and tells it on
# fd 3), waits until it is up and exports DISPLAY. Its process id is in xvfb_pid, for
# stop_xvfb. Returns 1 when Xvfb does not start. SCREEN defaults to 1280x1024x24.
start_xvfb() {
    local screen=${1:-1280x1024x24} told number=
    told=$(mktemp)
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$told" >/dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        number=$(tr -d '[:space:]' <"$told")
        [ -n "$number" ] && break
        sleep 0.05
    done
    rm -f "$told"
    [ -n "$number" ] || return 1
    export DISPLAY=:$number
}

# stop_xvfb: ends the Xvfb that start_xvfb started, if any.
stop_xvfb() {
    if [ -n "${xvfb_pid:-}" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    xvfb_pid=
    return 0
}
