#!/usr/bin/env bash
# Installs, with apt-get, whatever the build, the window or the tests need and this machine
# lacks. Quick when everything is there: it asks dpkg first and calls apt-get only for what is
# missing. Usage: scripts/install-deps.sh [run|test|fuzz|bench|deb|web]...
set -euo pipefail

# The window: compiler, Qt 6 Widgets, the X11 platform plugin, and the fonts the design names
# (Wine's Tahoma; Liberation Mono in place of Courier New).
packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins fonts-wine fonts-liberation2)
for kind in "$@"; do
    case "$kind" in
    run) ;;
    test) packages+=(xvfb xdotool dbus-daemon at-spi2-core) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    bench) packages+=(xvfb x11-apps imagemagick valgrind libbenchmark-dev time) ;;
    deb) packages+=(dpkg-dev desktop-file-utils appstream) ;;
    web) packages+=(emscripten dpkg-dev xz-utils qt6-base-dev-tools chromium nodejs); command -v npm >/dev/null || packages+=(npm) ;;
    *) echo "install-deps: unknown kind '$kind'" >&2; exit 2 ;;
    esac
done

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
