#!/usr/bin/env bash
# Runs a command as in a Wayland session without an X display: on weston of its own, with a
# private XDG_RUNTIME_DIR for its socket and a session bus, and Qt told to use its native
# Wayland platform. Weston draws with its pixman (CPU) renderer into a window on a private
# Xvfb, which only weston sees: its headless backend has no seat, so no window there ever
# gets the keyboard, and Qt 6.4's text input crashes when a key reaches an edit without one.
# The command's exit status is this script's; 77 (skipped) when weston, Xvfb, the session bus
# or Qt's Wayland platform plugin is not installed.
# Usage: with-weston.sh QT-PLATFORM-PLUGIN-FOLDER COMMAND [ARGUMENT]...
set -euo pipefail
plugins=$1
shift
for tool in weston Xvfb dbus-run-session; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
compgen -G "$plugins/libqwayland-*.so" >/dev/null ||
    { echo "SKIP: Qt's Wayland platform plugin is not installed (qt6-wayland)"; exit 77; }

. "$(dirname "$0")/../scripts/xvfb.sh"
runtime=$(mktemp -d)
chmod 700 "$runtime"
weston_pid=
cleanup() {
    if [ -n "$weston_pid" ]; then
        kill "$weston_pid" 2>/dev/null || true
        wait "$weston_pid" 2>/dev/null || true
    fi
    stop_xvfb
    # Weston's own output, in the test's log.
    [ -s "$runtime/weston.log" ] && sed 's/^/weston: /' "$runtime/weston.log" >&2
    rm -rf "$runtime"
}
trap cleanup EXIT

# Weston 12 renamed --use-pixman to --renderer=pixman (Debian 12 has 10, Debian 13 has 14).
version=$(weston --version | sed -n 's/^weston \([0-9]*\).*/\1/p')
renderer=--use-pixman
[ "${version:-0}" -lt 12 ] || renderer=--renderer=pixman
start_xvfb 1280x1024x24 || { echo "FAIL: Xvfb did not start"; exit 1; }
# Idle time 0: the desktop shell never locks the screen in the middle of a test.
XDG_RUNTIME_DIR=$runtime weston --backend=x11-backend.so "$renderer" --socket=wayland-test \
    --width=1280 --height=1024 --idle-time=0 --log="$runtime/weston.log" >/dev/null 2>&1 &
weston_pid=$!
# Up once its socket is there and the desktop shell has said it is ready.
for _ in $(seq 200); do
    kill -0 "$weston_pid" 2>/dev/null || { echo "FAIL: weston exited at start"; exit 1; }
    [ -S "$runtime/wayland-test" ] && grep -q 'desktop-shell' "$runtime/weston.log" 2>/dev/null && break
    sleep 0.05
done
[ -S "$runtime/wayland-test" ] || { echo "FAIL: weston did not come up"; exit 1; }

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-test QT_QPA_PLATFORM=wayland
unset DISPLAY
export QT_QPA_PLATFORMTHEME=
# Settings that the session's services change stay in memory, not in the user's own.
export GSETTINGS_BACKEND=memory
# Under AddressSanitizer (scripts/sanitize.sh): Mesa's EGL, which Qt's Wayland client sets up
# for GPU buffers, keeps memory until exit from a driver unloaded by then, whose stack no
# suppression can name. A widget window draws into shared memory all the same, so there, and
# only there, Qt is given no GPU buffer integration (it says it found none, once).
if [ -n "${ASAN_OPTIONS:-}" ]; then
    export QT_WAYLAND_CLIENT_BUFFER_INTEGRATION=none
fi
status=0
dbus-run-session -- "$@" 2> >(grep -v 'dbus-daemon' >&2) || status=$?
exit "$status"
