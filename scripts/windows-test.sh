#!/usr/bin/env bash
# Tests the Windows build of scripts/windows-build.sh under Wine, on a private Xvfb:
#  1. the whole test suite (ctest, through Wine) with Qt's windows platform, in a Wine virtual
#     desktop of a fresh Wine prefix;
#  2. the installer, in another fresh prefix: a silent install, the installed program started
#     from the Start menu's folder and its window found by its exact caption, the input box drawn
#     (its caption, its prompt and its edit read back from the screen), and a silent uninstall
#     that leaves no file of ours behind.
# Usage: scripts/windows-test.sh [ctest arguments...]     Screenshots go to build/windows/shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$root/build/windows
[ -f "$build/windows-env.sh" ] || { echo "windows-test: run scripts/windows-build.sh first" >&2; exit 1; }
scripts/install-deps.sh windows
# shellcheck source=/dev/null
. "$build/windows-env.sh"
# shellcheck source=xvfb.sh
. scripts/xvfb.sh

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
shots=$build/shots
mkdir -p "$shots"
work=$(mktemp -d)
cleanup() {
    for prefix in "$work"/prefix-*; do
        [ -d "$prefix" ] && WINEPREFIX=$prefix wineserver -k 2>/dev/null || true
    done
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Wine without its first-start dialogs (Mono, Gecko) and without its debug chatter.
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" WINEARCH=win64
start_xvfb 1280x1024x24 || fail "Xvfb did not start"

winpath() { echo "Z:${1//\//\\}"; }

# new_prefix NAME [desktop]: a fresh Wine prefix; with "desktop", its windows live in a Wine
# virtual desktop (one X window), where a new window appears at once instead of after seconds.
new_prefix() {
    export WINEPREFIX=$work/prefix-$1
    wineboot -i >/dev/null 2>&1
    wineserver -w
    # Wine hands a program the variables of the prefix's registry, not Qt's of this shell.
    wine reg add 'HKCU\Environment' /v QT_FORCE_STDERR_LOGGING /d 1 /f >/dev/null
    if [ "${2:-}" = desktop ]; then
        wine reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f >/dev/null
        wine reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d 1280x1024 /f >/dev/null
    fi
    wineserver -w
}

# --- 1. the suite -------------------------------------------------------------------------------
echo "windows-test: the suite under Wine, windows platform, virtual desktop"
new_prefix suite desktop
wine reg add 'HKCU\Environment' /v QT_QPA_PLATFORM /d windows /f >/dev/null
wine reg add 'HKCU\Environment' /v QT_PLUGIN_PATH /d "$(winpath "$qt_prefix/plugins")" /f >/dev/null
wineserver -w
export WINEPATH="$(winpath "$qt_prefix/bin");$(winpath "$runtime_dir");$(winpath "$pthread_dir")"
# One test at a time: they share the virtual desktop, and a modal box wants the focus.
ctest --test-dir "$build" --output-on-failure -j 1 --timeout 300 "$@"
wineserver -k 2>/dev/null || true
unset WINEPATH
