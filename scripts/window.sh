# Sourced by the scripts that drive the real program on an X server with xdotool: where the
# design puts the run-control buttons, and waits that end when their condition holds or at a
# timeout, never after a fixed time.

# The buttons' centres in the window, in the design's pixels (at 100 %).
declare -A LOOPDEMO_BUTTON=([Start]="44 583" [Next]="122 583" [Stop]="193 583" [Auto]="289 583"
    [Pause]="370 583")

# Clicks button $2 of window $1, the design's coordinates scaled by $3 (1 unless given).
click_button() {
    local win=$1 scale=${3:-1} x y
    read -r x y <<<"${LOOPDEMO_BUTTON[$2]}"
    xdotool mousemove --window "$win" "$(awk "BEGIN{print int($x*$scale)}")" \
        "$(awk "BEGIN{print int($y*$scale)}")" click 1
}

# Waits up to $1 seconds until the command after it succeeds; fails when it never does.
wait_until() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Prints the id of the first visible window whose name matches the regular expression $1,
# waiting up to ${2:-10} seconds for it.
wait_window_named() {
    timeout "${2:-10}" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n 1 |
        grep . || return 1
}

# Whether a visible window whose name matches $1 exists.
window_named() { xdotool search --onlyvisible --name "$1" >/dev/null 2>&1; }
