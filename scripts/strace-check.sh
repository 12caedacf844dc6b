#!/usr/bin/env bash
# Checks that the program writes no files and opens no connections of its own: runs the real
# program under strace on a private X display, as a fresh user of a desktop session (its own
# HOME, runtime directory and session bus), plays one whole run for N = 6 with xdotool, closes
# the window the way a window manager does (WM_DELETE_WINDOW, as the title-bar button and
# Alt+F4 do), and then lists from the trace every file opened for writing or created and every
# socket. The X11 display connection is expected; D-Bus and fontconfig's caches are named as
# the platform's; anything else fails the check.
# Usage: scripts/strace-check.sh [build-dir]   (default build/release, built as run.sh does)
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=${1:-$root/build/release}
case $build in /*) ;; *) build=$PWD/$build ;; esac
out=$root/build/strace-check # the trace is kept here for a closer look

# strace; Xvfb and xdpyinfo; xdotool; a session bus; Xlib, for the close request.
"$root/scripts/install-deps.sh" run strace

if [ ! -f "$build/CMakeCache.txt" ]; then
    (cd "$root" && cmake --preset release -B "$build" >/dev/null)
fi
cmake --build "$build" --target loopdemo wmclose >/dev/null
app=$build/src/loopdemo

. "$root/scripts/xvfb.sh"
. "$root/scripts/window.sh"
work=$(mktemp -d)
bus='' traced=''
cleanup() {
    # Only what this script started, by its process id.
    [ -z "$traced" ] || kill "$traced" 2>/dev/null || true
    [ -z "$bus" ] || kill "$bus" 2>/dev/null || true
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "strace-check: $*" >&2
    exit 1
}


# A private display.
start_xvfb || fail "Xvfb did not start"
display=$DISPLAY
wait_until 5 xdpyinfo >/dev/null 2>&1 || fail "the display $display does not answer"

# A fresh user's session: empty home and runtime directory, and a session bus of its own.
home=$work/home runtime=$work/runtime
mkdir -p "$home"
mkdir -m 700 "$runtime"
session=(env -i PATH=/usr/bin:/bin HOME="$home" XDG_RUNTIME_DIR="$runtime" DISPLAY="$display"
    LANG=C.UTF-8 USER="$(id -un)")
"${session[@]}" dbus-daemon --session --fork --print-address=4 --print-pid=5 \
    4>"$work/bus-address" 5>"$work/bus-pid"
bus=$(tr -d '[:space:]' <"$work/bus-pid")
bus_address=$(head -n 1 "$work/bus-address")
[ -n "$bus_address" ] || fail "the session bus did not start"

rm -rf "$out"
mkdir -p "$out"
"${session[@]}" DBUS_SESSION_BUS_ADDRESS="$bus_address" \
    strace -ff -y -s 4096 -e trace=%file,%network -o "$out/trace" "$app" \
    >"$out/program-output.txt" 2>&1 &
traced=$!

box='^Ввод целого числа$'
win=$(wait_window_named '^Циклы с условием' 30) || fail "the window did not come up"
wait_settled "$win" || fail "the window does not come to rest"
click_button "$win" Start
click_button "$win" Next # the input box opens
wait_window_named "$box" >/dev/null || fail "Next did not open the input box"
xdotool type 6
xdotool key Return
wait_until 5 no_window_named "$box" || fail "the input box did not close on Return"
# Through the loop to the result and the end; the last do nothing.
for _ in $(seq 20); do click_button "$win" Next; done

kill -0 "$traced" 2>/dev/null || fail "the program ended before it was closed"
"$build/wmclose" "$win" || fail "could not send the close request"
traced_ended() { ! kill -0 "$traced" 2>/dev/null; }
wait_until 10 traced_ended || fail "the program did not end when its window was closed"
status=0
wait "$traced" || status=$?
traced=
[ "$status" -eq 0 ] || fail "the program exited with status $status (output in $out)"

# Reads the trace, one file per thread or process, and sorts what it finds into the expected,
# the platform's and the unexplained.
display_number=${display#:}
awk -v home="$home" -v runtime="$runtime" -v xsock="/tmp/.X11-unix/X$display_number" \
    -v bus="$bus_address" -v app="$app" '
function quoted(s,    n) { # the quoted strings of s, in q[1..n]
    n = 0
    while (match(s, /"([^"\\]|\\.)*"/)) {
        q[++n] = substr(s, RSTART + 1, RLENGTH - 2)
        s = substr(s, RSTART + RLENGTH)
    }
    return n
}
# A path relative to a directory descriptor, which -y shows as fd</dir>, made absolute.
function resolved(line, path,    dir) {
    if (path ~ /^\// || !match(line, /^[a-z0-9]+\((AT_FDCWD|[0-9]+)<[^>]*>/))
        return path
    dir = substr(line, RSTART, RLENGTH - 1)
    sub(/^[^<]*</, "", dir)
    return dir "/" path
}
function result(s) { sub(/.*\) += /, "", s); return s }
function under(path, dir) { return path == dir || index(path, dir "/") == 1 }
function note(kind, what) {
    if (!((kind, what) in seen)) {
        seen[kind, what] = 1
        order[++count] = kind SUBSEP what
    }
}
function write_kind(path, call, res) {
    if (under(path, home "/.cache/fontconfig") || under(path, home "/.fontconfig") ||
        under(path, "/var/cache/fontconfig"))
        return "platform cache: fontconfig"
    if (under(path, home "/.dbus"))
        return "platform: D-Bus session bus"
    if (path == "/dev/null")
        return "the null device"
    # Qt makes sure that the runtime directory exists; it does.
    if (call == "mkdir" && path == runtime && res ~ /EEXIST/)
        return "platform: runtime directory check"
    return "UNEXPLAINED"
}
function socket_kind(addr,    path) {
    path = addr
    sub(/^@/, "", path)
    if (path == xsock)
        return "X11 display connection"
    if (path == "/run/dbus/system_bus_socket" || path == "/var/run/dbus/system_bus_socket")
        return "platform: D-Bus system bus"
    if ((bus ~ /unix:abstract=/ && addr == "@" busname) || (bus ~ /unix:path=/ && path == busname))
        return "platform: D-Bus session bus"
    return "UNEXPLAINED"
}
BEGIN {
    busname = bus
    sub(/^unix:(abstract|path)=/, "", busname)
    sub(/,.*/, "", busname)
}
FNR == 1 { pid = FILENAME; sub(/.*\./, "", pid) }
/^(\+\+\+|---)/ { next }
{
    call = $0
    sub(/\(.*/, "", call)
    res = result($0)
    n = quoted($0)
    if (call == "execve") {
        if (q[1] != app)
            note(q[1] ~ /dbus-launch$/ ? "platform: D-Bus session bus" : "UNEXPLAINED",
                 "execve " q[1] " = " res " (pid " pid ")")
        next
    }
    if (call ~ /^(open|openat|openat2|creat)$/) {
        if (call != "creat" && $0 !~ /O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|O_TMPFILE/)
            next
        path = resolved($0, q[1])
        flags = $0
        sub(/^[^"]*"([^"\\]|\\.)*", /, "", flags)
        sub(/\) += .*/, "", flags)
        note(write_kind(path, call, res), call " " path " " flags " = " res)
        next
    }
    if (call ~ /^(mkdir|mkdirat|mknod|mknodat|unlink|unlinkat|rmdir|truncate|chmod|fchmodat|chown|lchown|fchownat|utime|utimes|utimensat|futimesat|setxattr|lsetxattr|removexattr|lremovexattr)$/) {
        if (n == 0) # on a descriptor: shown with -y, but opened for writing before
            next
        base = call
        sub(/at$/, "", base)
        path = resolved($0, q[1])
        note(write_kind(path, base, res), call " " path " = " res)
        next
    }
    if (call ~ /^(rename|renameat|renameat2|link|linkat|symlink|symlinkat)$/) {
        k = write_kind(q[2], call, res)
        if (write_kind(q[1], call, res) == "UNEXPLAINED")
            k = "UNEXPLAINED"
        note(k, call " " q[1] " -> " q[2] " = " res)
        next
    }
    if (call == "socket") {
        fam = $0
        sub(/^socket\(/, "", fam)
        sub(/,.*/, "", fam)
        fd = res
        sub(/[^0-9].*/, "", fd)
        family[pid, fd] = fam
        opened[++sockets] = pid SUBSEP fd SUBSEP $0
        if (fam != "AF_UNIX")
            note("UNEXPLAINED", "socket " fam " = " res)
        next
    }
    if (call == "socketpair") {
        note("in-process socket pair", "socketpair " $0)
        next
    }
    if (call ~ /^(connect|bind)$/) {
        fd = $0
        sub(/^[a-z]+\(/, "", fd)
        sub(/[^0-9].*/, "", fd)
        used[pid, fd] = 1
    }
    if (call ~ /^(connect|bind|sendto|sendmsg)$/ && match($0, /sun_path=@?"([^"\\]|\\.)*"/)) {
        addr = substr($0, RSTART + 9, RLENGTH - 9)
        abstract = addr ~ /^@/
        gsub(/"/, "", addr)
        k = socket_kind(addr)
        if (call == "bind")
            k = "UNEXPLAINED"
        note(k, call " AF_UNIX " (abstract ? "abstract " : "") addr " = " res)
        next
    }
    if (call ~ /^(connect|bind|sendto|sendmsg|listen|accept|accept4)$/ && $0 ~ /sa_family=AF_(INET|INET6|NETLINK|PACKET)|^(listen|accept)/) {
        note("UNEXPLAINED", $0)
        next
    }
}
END {
    for (i = 1; i <= sockets; ++i) {
        split(opened[i], parts, SUBSEP)
        if (!((parts[1], parts[2]) in used))
            note("socket never connected", parts[3] " (pid " parts[1] ")")
    }
    n = split("X11 display connection|socket never connected|in-process socket pair|the null device|platform: runtime directory check|platform: D-Bus session bus|platform: D-Bus system bus|platform cache: fontconfig|UNEXPLAINED", kinds, "|")
    bad = 0
    for (i = 1; i <= n; ++i) {
        printed = 0
        for (j = 1; j <= count; ++j) {
            split(order[j], parts, SUBSEP)
            if (parts[1] != kinds[i])
                continue
            if (!printed) {
                print "  " kinds[i] ":"
                printed = 1
            }
            print "    " parts[2]
            if (kinds[i] == "UNEXPLAINED")
                ++bad
        }
    }
    if (count == 0)
        print "  nothing"
    exit bad ? 1 : 0
}
' "$out"/trace.* >"$out/report.txt" && verdict=0 || verdict=$?

echo "strace-check: one run for N = 6 on display $display, window closed by WM_DELETE_WINDOW," \
    "exit status $status; trace in ${out#"$root"/}"
echo "Files opened for writing or created, and sockets, by kind:"
cat "$out/report.txt"
if [ "$verdict" -ne 0 ]; then
    echo "strace-check: FAILED: the program wrote a file or opened a socket that nothing explains" >&2
    exit 1
fi
echo "strace-check: OK: no file written and no connection opened but the platform's"
