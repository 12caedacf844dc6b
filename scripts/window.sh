# shellcheck shell=bash
# Sourced by the scripts that drive the real program on an X server with xdotool: where the
# design puts what they click, a window manager of their own, and waits that end when their
# condition holds or at a timeout, never after a fixed time.

# For the X11 tests: exits 77 (skipped) unless every tool named is installed, and fails when
# there is no display to run on.
need_x11_tools() {
    local tool
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
    done
    [ -n "${DISPLAY:-}" ] || { echo "FAIL: no display; run me through with-xvfb.sh"; exit 1; }
}

# The buttons' centres in the window, in the design's pixels (at 100 %).
declare -A LOOPDEMO_BUTTON=([Start]="44 583" [Next]="122 583" [Stop]="193 583" [Auto]="289 583"
    [Pause]="370 583")
# The tabs' captions in the window, in the design's pixels (at 100 %).
declare -A LOOPDEMO_TAB=([Text]="190 12")

# Clicks at "x y" ($2, the design's pixels) in window $1, scaled by $3 (1 unless given).
click_at() {
    local win=$1 scale=${3:-1} x y
    read -r x y <<<"$2"
    xdotool mousemove --window "$win" "$(awk "BEGIN{print int($x*$scale)}")" \
        "$(awk "BEGIN{print int($y*$scale)}")" click 1
}
# Clicks button $2 (Start, Next, Stop, Auto, Pause) of window $1, scaled by $3.
click_button() { click_at "$1" "${LOOPDEMO_BUTTON[$2]}" "${3:-1}"; }
# Clicks tab $2 of window $1, scaled by $3.
click_tab() { click_at "$1" "${LOOPDEMO_TAB[$2]}" "${3:-1}"; }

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
# Whether none does.
no_window_named() { ! window_named "$1"; }

# Whether window $1 has the keyboard's focus.
window_focused() { [ "$(xdotool getwindowfocus 2>/dev/null)" = "$1" ]; }

# Window $1's client area, its place on the screen and its size, as "x y w h". (xdotool's own
# geometry counts a window manager's frame into the place.)
window_geometry() {
    xwininfo -id "$1" 2>/dev/null | awk '/Absolute upper-left X/ { x = $4 }
        /Absolute upper-left Y/ { y = $4 } /Width:/ { w = $2 } /Height:/ { h = $2 }
        END { if (w == "") exit 1; print x, y, w, h }'
}

# Waits up to ${2:-10} seconds until window $1 has kept its place and size for half a second,
# as after the program or the window manager has moved it where it goes.
wait_settled() {
    local win=$1 deadline=$((SECONDS + ${2:-10})) last now still=0
    last=$(window_geometry "$win") || return 1
    while [ "$still" -lt 10 ]; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.05
        now=$(window_geometry "$win") || return 1
        if [ "$now" = "$last" ]; then still=$((still + 1)); else still=0 last=$now; fi
    done
}

# Waits up to ${2:-10} seconds until what window $1 shows (the whole screen for "root") has
# stayed the same for a tenth of a second: the program has drawn what its last event asked
# for. Needs ImageMagick.
wait_drawn() {
    local win=$1 deadline=$((SECONDS + ${2:-10})) dir status=1
    dir=$(mktemp -d)
    import -window "$win" "$dir/last.png" 2>/dev/null || { rm -rf "$dir"; return 1; }
    while [ "$SECONDS" -lt "$deadline" ]; do
        sleep 0.1
        import -window "$win" "$dir/now.png" 2>/dev/null || break
        if [ "$(compare -metric AE "$dir/last.png" "$dir/now.png" null: 2>&1)" = 0 ]; then
            status=0
            break
        fi
        mv "$dir/now.png" "$dir/last.png"
    done
    rm -rf "$dir"
    return "$status"
}

# start_window_manager: starts openbox on $DISPLAY, its settings kept in a folder of its own
# (never the user's), and waits until it manages the screen: it has run the command it runs
# once it is up (--startup), and the screen names a live window manager (the EWMH check window,
# which names itself). A start that fails (openbox exits, or is not up within 15 seconds) is
# tried again, three times in all. Its process id is in wm_pid, for stop_window_manager, and
# what it writes is kept and shown on stderr, in the test's log. Fails when it never comes up.
start_window_manager() {
    local attempt deadline status
    wm_home=$(mktemp -d)
    for attempt in 1 2 3; do
        rm -f "$wm_home/up"
        HOME=$wm_home XDG_CONFIG_HOME=$wm_home openbox --sm-disable --startup "touch $wm_home/up" \
            >>"$wm_home/openbox.log" 2>&1 &
        wm_pid=$!
        deadline=$((SECONDS + 15))
        while :; do
            if window_manager_up; then return 0; else status=$?; fi
            ((status != 2 && SECONDS < deadline)) || break
            sleep 0.05
        done
        if ((status == 2)); then
            echo "window.sh: openbox exited before it came up (attempt $attempt of 3)" >&2
        else
            echo "window.sh: openbox did not come up within 15 seconds (attempt $attempt of 3)" >&2
        fi
        show_window_manager_log
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
        wm_pid=''
    done
    return 1
}

# Whether the openbox that start_window_manager started is up and managing the screen.
window_manager_up() {
    kill -0 "$wm_pid" 2>/dev/null || return 2
    [ -e "$wm_home/up" ] || return 1
    local check self
    check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ -n "$check" ] || return 1
    self=$(xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | sed -n 's/.*window id # //p')
    [ "$self" = "$check" ]
}

# Shows on stderr what openbox has written so far, each line marked as its.
show_window_manager_log() {
    [ -s "${wm_home:-}/openbox.log" ] && sed 's/^/openbox: /' "$wm_home/openbox.log" >&2
    [ -z "${wm_home:-}" ] || : >"$wm_home/openbox.log"
}

# stop_window_manager: ends the window manager that start_window_manager started, if any, and
# shows what it wrote.
stop_window_manager() {
    if [ -n "${wm_pid:-}" ]; then
        kill "$wm_pid" 2>/dev/null || true
        wait "$wm_pid" 2>/dev/null || true
    fi
    if [ -n "${wm_home:-}" ]; then
        show_window_manager_log || true
        rm -rf "$wm_home"
    fi
    wm_pid='' wm_home=''
    return 0
}

# Whether the window manager has told window $1 the size of the frame it put around it.
window_framed() { xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | grep -q =; }

# Window $1's frame extents as "left right top bottom".
frame_extents() { xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }

# The screen's size as "w h".
screen_size() { xdotool getdisplaygeometry; }

# Whether window $1's frame, title bar included, is centred on the screen within a pixel.
frame_centred() {
    local x y w h left right top bottom sw sh fx fy fw fh gap_x gap_y
    read -r x y w h < <(window_geometry "$1") || return 1
    read -r left right top bottom < <(frame_extents "$1") || return 1
    read -r sw sh < <(screen_size)
    fx=$((x - left)) fy=$((y - top)) fw=$((w + left + right)) fh=$((h + top + bottom))
    gap_x=$((fx - (sw - fx - fw))) gap_y=$((fy - (sh - fy - fh)))
    ((gap_x >= -1 && gap_x <= 1 && gap_y >= -1 && gap_y <= 1))
}

# start_framed_program APP: starts openbox and then the program APP under it, as on a desktop,
# and waits until the program's window is shown, framed and at rest. Sets program_pid and win
# (the window's id); stop_framed_program ends both. Fails at the first of these that does not
# come within its timeout, with the reason in framed_failure.
start_framed_program() {
    start_window_manager || { framed_failure="openbox did not come up"; return 1; }
    "$1" >/dev/null 2>&1 &
    program_pid=$!
    win=$(wait_window_named "^Циклы с условием. Двоичная запись числа.$") ||
        { framed_failure="the window did not show"; return 1; }
    wait_until 10 window_framed "$win" ||
        { framed_failure="the window manager put no frame around the window"; return 1; }
    wait_settled "$win" || { framed_failure="the window does not come to rest"; return 1; }
}

# stop_framed_program: ends what start_framed_program started.
stop_framed_program() {
    [ -z "${program_pid:-}" ] || kill "$program_pid" 2>/dev/null || true
    program_pid=''
    stop_window_manager
}
