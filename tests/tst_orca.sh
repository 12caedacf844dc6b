#!/usr/bin/env bash
# What Debian's screen reader, Orca, says over a whole run for N = 13, read from its debug log
# (the "SPEECH OUTPUT" lines), with speech-dispatcher's dummy output module for a voice. The
# program runs under openbox as on a desktop and is driven by keys: a click on Start (the focus
# goes to Next), N typed into the input box, Page Down step after step, Page Up once, then the
# trace table opened by F12 and stepped there by F8 and Shift+F8, closed by F12, and Page Down
# to the end. After every step and step back the step's sentence must be said once, the table's
# new row with its cells named by their columns, and at the end the result line.
# Usage: with-xvfb.sh --screen-reader tst_orca.sh PATH-TO-LOOPDEMO PATH-TO-ORCA_SENTENCES
# Exits 77 (skipped) without Orca, speech-dispatcher or the X tools.
set -euo pipefail
app=$1
sentences=$2

. "$(dirname "$0")/../scripts/window.sh"
need_x11_tools xdotool xprop xwininfo openbox script
command -v orca >/dev/null || { echo "SKIP: orca is not installed (scripts/install-deps.sh test)"; exit 77; }
dummy=/usr/lib/speech-dispatcher-modules/sd_dummy
command -v speech-dispatcher >/dev/null && [ -x "$dummy" ] ||
    { echo "SKIP: speech-dispatcher or its dummy output module is not installed"; exit 77; }

fail() {
    echo "FAIL: $*"
    echo "What Orca said:"
    spoken_since 0 | sed 's/^/  /'
    exit 1
}

# Orca runs once per user: another one (another run of this test) is waited for.
others() { pgrep -u "$(id -u)" -x orca >/dev/null; }
if others; then
    echo "another Orca runs for this user; waiting for it to end"
    wait_until 240 eval '! others' || { echo "SKIP: another Orca keeps running for this user"; exit 77; }
fi

tmp=$(mktemp -d)
orca_pid='' speechd_pid=''
cleanup() {
    stop_framed_program
    [ -z "$orca_pid" ] || { kill "$orca_pid" 2>/dev/null || true; wait "$orca_pid" 2>/dev/null || true; }
    speechd_pid=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
    [ -z "$speechd_pid" ] || kill "$speechd_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

# Orca and speech-dispatcher keep their settings in folders of their own, never the user's:
# Orca's defaults (no first-run setup in this version); speech-dispatcher with the dummy module
# alone, its sound through libao's null driver, as the machine has no sound card.
export XDG_CONFIG_HOME=$tmp/config XDG_DATA_HOME=$tmp/data HOME=$tmp/home
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$XDG_DATA_HOME" "$HOME" "$tmp/orca"
echo default_driver=null >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<EOF
AddModule "dummy" "sd_dummy" ""
DefaultModule dummy
AudioOutputMethod "libao"
Timeout 5
LogDir "$tmp"
EOF

# Orca writes its debug log through a buffer that is flushed only now and then; written to a
# terminal it goes out line by line, so it runs on one of script's, which keeps all in the log.
log=$tmp/orca.log
script -qfec "exec orca --user-prefs '$tmp/orca' --debug-file /dev/tty" "$log" </dev/null \
    >"$tmp/script.out" 2>&1 &
orca_pid=$!

# What Orca has said, an utterance a line, from line $1 of its log on.
spoken_since() {
    tail -n +"$(($1 + 1))" "$log" 2>/dev/null | tr -d '\r' |
        sed -n "s/^[0-9:.]* - SPEECH OUTPUT: '\(.*\)' *{'established.*$/\1/p"
}
log_lines() { wc -l <"$log"; }
# Whether Orca has said text $2 (a fixed string) since line $1.
said_since() { spoken_since "$1" | grep -qF -- "$2"; }
# How many times Orca has said text $2 since line $1.
times_said() { spoken_since "$1" | { grep -oF -- "$2" || true; } | wc -l; }

# Up once it has said that it is (in the language of its locale).
wait_until 60 grep -q "SPEECH OUTPUT" "$log" || fail "Orca did not start"
echo "Orca $(orca --version 2>/dev/null) is up"

mapfile -t told < <("$sentences" 13)
((${#told[@]} > 10)) || fail "no sentences for N = 13"
last=$((${#told[@]} - 1))

start_framed_program "$app" || fail "$framed_failure"
wait_until 30 said_since 0 "Циклы с условием. Двоичная запись числа." ||
    fail "Orca did not say the window's title"

# Steps: the key that does it (or "click Start"), and the sentence it must have said once, in
# the lines since the key, which must not say the one before again either.
previous=''
step() {
    local key=$1 expected=$2 from
    from=$(log_lines)
    if [ "$key" = "click Start" ]; then click_button "$win" Start; else xdotool key "$key"; fi
    if [ -n "$expected" ]; then
        wait_until 30 said_since "$from" "$expected" || fail "after $key Orca did not say «$expected»"
    fi
    step_from=$from step_expected=$expected step_exact=1
    [[ $key != F8 && $key != shift+F8 ]] || step_exact=0
}
# Checks what the last step said, once what comes next has been heard: its sentence once, the
# one before not again.
check_step() {
    local n
    [ -n "$step_expected" ] || return 0
    n=$(times_said "$step_from" "$step_expected")
    ((n == 1)) || fail "«$step_expected» said $n times"
    if [ -n "$previous" ] && [ "$previous" != "$step_expected" ]; then
        n=$(times_said "$step_from" "$previous")
        ((n == 0)) || fail "«$previous» said again, $n times, after the next step"
    fi
    # In the main window the sentence is all that is said of it: no role ("notification")
    # before it, nothing after.
    if [ "$step_exact" = 1 ]; then
        spoken_since "$step_from" | grep -qxF -e "$step_expected" -e "$step_expected." ||
            fail "«$step_expected» not said as it is: $(spoken_since "$step_from" | grep -F -- "$step_expected")"
    fi
    previous=$step_expected
}

step "click Start" "${told[0]}"
check_step
from=$(log_lines)
xdotool key Next
wait_until 30 said_since "$from" "Ввод целого числа" || fail "Orca did not say the input box"
box=$(wait_window_named "^Ввод целого числа$") || fail "no input box"
wait_until 10 window_focused "$box" || fail "the input box has no keyboard"
xdotool type 13
step Return "${told[1]}"
for i in 2 3; do
    step Next "${told[i]}"
    check_step
done
step Prior "${told[2]}"
check_step
for i in 3 4 5; do
    step Next "${told[i]}"
    check_step
done

# The trace table: its new row read with the cells named by their columns. F12 opens it
# without taking the keyboard from the run; the student then goes to it as to any window (the
# window manager's switch, here asked for by xdotool).
xdotool key F12
table=$(wait_window_named "^Трассировочная таблица$") || fail "no trace table"
# A window system's own activation of the table in its first second is given back to the main
# window (src/classroom/tracewindowplace.cpp), so the student's switch comes after it.
sleep 1.5
from=$(log_lines)
xdotool windowactivate "$table" 2>/dev/null
wait_until 30 said_since "$from" "Трассировочная таблица" || fail "Orca did not say the table"
previous=''
step F8 "${told[6]}"
wait_until 30 said_since "$step_from" "n: 6, записано" || fail "the new row was not read as «n: 6, записано»"
check_step
step shift+F8 "${told[5]}"
check_step
step F8 "${told[6]}"
check_step
from=$(log_lines)
xdotool key F12
wait_until 30 eval '[ "$(times_said "$from" "Циклы с условием. Двоичная запись числа.")" -ge 1 ]' ||
    fail "Orca did not say the main window when the table closed"
previous=''

for ((i = 7; i < last; ++i)); do
    step Next "${told[i]}"
    check_step
done
step Next "${told[last]}"
step_exact=0 # said with the result line after it
wait_until 30 eval 'spoken_since "$step_from" | grep -q "В двоичной .*= 1101"' ||
    fail "Orca did not say the result line at the end"
check_step
# Said last: the focus moves to Start at the end, and what Orca says of it would cut the
# result short.
spoken_since "$step_from" | tail -n 1 | grep -q "В двоичной .*= 1101" ||
    fail "the result line was not the last thing said at the end"

echo "What Orca said:"
spoken_since 0 | sed 's/^/  /'
echo "PASS: every step said once, the table's row with its columns, the result at the end"
