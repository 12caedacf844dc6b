#!/usr/bin/env bash
# Runs a command as on a desktop, on a virtual X server of its own (Xvfb): with a session bus
# and the accessibility bus that screen readers listen on (at-spi-bus-launcher), so that Qt's
# X11 platform and its AT-SPI bridge are there as they are for a user. With --screen-reader it
# also says on the bus what a screen reader such as Orca says when it starts, which is what
# turns the programs' accessibility bridges on. The command's exit status is this script's;
# 77 (skipped) when Xvfb, the session bus or, with --screen-reader, the accessibility bus is
# not installed. Usage: with-xvfb.sh [--screen-reader] COMMAND [ARGUMENT]...
set -euo pipefail
screen_reader=
if [ "${1:-}" = --screen-reader ]; then
    screen_reader=1
    shift
fi
for tool in Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done

if [ -z "${LOOPDEMO_XVFB_INNER:-}" ]; then
    . "$(dirname "$0")/../scripts/xvfb.sh"
    tmp=$(mktemp -d)
    cleanup() {
        stop_xvfb
        rm -rf "$tmp"
    }
    trap cleanup EXIT
    start_xvfb || { echo "FAIL: Xvfb did not start"; exit 1; }
    export XDG_RUNTIME_DIR=$tmp
    unset QT_QPA_PLATFORM
    export QT_QPA_PLATFORMTHEME=
    # Under AddressSanitizer (scripts/sanitize.sh): xkbcommon-x11 strndup()s the names of X
    # atoms, which X sends without a terminating NUL. strndup() allows that; ASan's strict
    # string checks do not, so they are off on X, while every other check stays on.
    if [ -n "${ASAN_OPTIONS:-}" ]; then
        export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
    fi
    # dbus-daemon complains on stderr that it may not raise its file limit; that is all it says.
    status=0
    # Settings that the session's services change stay in memory, not in the user's own.
    export GSETTINGS_BACKEND=memory
    LOOPDEMO_XVFB_INNER=1 LOOPDEMO_XVFB_SCREEN_READER=$screen_reader dbus-run-session -- "$0" "$@" 2> >(grep -v 'dbus-daemon' >&2) || status=$?
    exit "$status"
fi

launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [ -x "$candidate" ] && launcher=$candidate && break
done
if [ -z "$launcher" ]; then
    [ -n "$LOOPDEMO_XVFB_SCREEN_READER" ] && { echo "SKIP: at-spi-bus-launcher is not installed"; exit 77; }
else
    "$launcher" --launch-immediately >/dev/null 2>&1 &
    bus=$!
    trap 'kill $bus 2>/dev/null || true' EXIT
    # The bridge looks for the accessibility bus when the program starts: wait until it is up.
    for _ in $(seq 50); do
        dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
            org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null |
            grep -q 'boolean true' && break
        sleep 0.1
    done
    if [ -n "$LOOPDEMO_XVFB_SCREEN_READER" ]; then
        dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus \
            org.freedesktop.DBus.Properties.Set string:org.a11y.Status \
            string:ScreenReaderEnabled variant:boolean:true >/dev/null
    fi
fi
"$@"
