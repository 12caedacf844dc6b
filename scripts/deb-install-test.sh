#!/usr/bin/env bash
# Installs a Debian package of the program as a user would (apt-get, which brings what it
# depends on from this release), checks what a user then has: a program whose libraries all
# resolve, its manual page, and its window, which opens on a virtual X server with its caption
# and its size; and removes the package again, so the machine is as it was.
# Usage: scripts/deb-install-test.sh PACKAGE.deb     (as root, or with sudo)
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# The window's check, on the virtual X server that with-xvfb.sh starts.
if [ "${1:-}" = --window ]; then
    . "$root/scripts/window.sh"
    need_x11_tools xdotool xwininfo
    loopdemo >/dev/null 2>&1 &
    pid=$!
    trap 'kill $pid 2>/dev/null || true' EXIT
    win=$(wait_window_named "^Циклы с условием. Двоичная запись числа.$" 20) ||
        { echo "FAIL  the installed program's window did not open"; exit 1; }
    read -r _ _ w h < <(window_geometry "$win")
    [ "${w}x$h" = 883x608 ] || { echo "FAIL  the window is ${w}x$h, not 883x608"; exit 1; }
    echo "PASS  the installed program's window opens, 883x608, with its caption"
    exit 0
fi

[ $# -eq 1 ] && [ -f "$1" ] || { echo "usage: $0 PACKAGE.deb" >&2; exit 2; }
deb=$(realpath "$1")
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
"$root/scripts/install-deps.sh" test "$deb"
trap '"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq loopdemo >/dev/null' EXIT
echo "PASS  $(basename "$deb") installs on $(. /etc/os-release && echo "$PRETTY_NAME")"

missing=$(ldd /usr/bin/loopdemo | grep 'not found' || true)
[ -z "$missing" ] || { echo "FAIL  libraries not found:"; echo "$missing"; exit 1; }
echo "PASS  every library of /usr/bin/loopdemo resolves"
[ -f /usr/share/man/man1/loopdemo.1.gz ] || { echo "FAIL  no manual page"; exit 1; }
echo "PASS  the manual page is installed"
"$root/tests/with-xvfb.sh" "$0" --window
