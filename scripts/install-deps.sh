#!/usr/bin/env bash
# The one place that installs: whatever the build, the window, the tests and the other scripts
# need and this machine lacks, with apt-get. Quick when everything is there: it asks dpkg first
# and calls apt-get only for what is missing, always updating the package lists first.
# Usage: scripts/install-deps.sh KIND...   KIND is one of the cases below, or a .deb file,
# which is installed with what it depends on, as a user installs a downloaded package.
set -euo pipefail

# The window: compiler, Qt 6 Widgets, the X11 platform plugin, Qt's own Russian texts, and the
# fonts the design names (Wine's Tahoma; Liberation Mono in place of Courier New).
packages=(cmake ninja-build g++ qt6-base-dev qt6-qpa-plugins qt6-translations-l10n fonts-wine
    fonts-liberation2)
# Kinds whose tools come with the installed clang's release (its sanitizer and fuzzer runtime,
# its symbolizer): named once clang is there.
with_clang=()
local_debs=()
for kind in "$@"; do
    case "$kind" in
    *.deb) local_debs+=("$(realpath "$kind")") ;;
    run) ;;
    test) packages+=(xvfb xdotool x11-utils openbox dbus-daemon at-spi2-core libx11-dev libxext-dev
        librapidcheck-dev poppler-utils weston qt6-wayland orca speech-dispatcher) ;;
    fuzz) packages+=(clang) with_clang+=(fuzz) ;;
    sanitize) packages+=(clang) with_clang+=(sanitize) ;;
    bench) packages+=(xvfb x11-apps xdotool dbus-daemon imagemagick valgrind libbenchmark-dev time
        libx11-dev libxext-dev) ;;
    # Memory errors in a test run under valgrind's memcheck, where a sanitizer build is not at hand.
    valgrind) packages+=(valgrind) ;;
    screenshots) packages+=(xvfb xdotool x11-utils imagemagick openbox poppler-utils) ;;
    strace) packages+=(strace xvfb x11-utils xdotool dbus-daemon libx11-dev libxext-dev) ;;
    deb) packages+=(dpkg-dev desktop-file-utils appstream lintian man-db) ;;
    debian13) packages+=(debootstrap debian-archive-keyring) ;;
    # The word processor and spreadsheet a school has, headless, for the manual check of the
    # pasted HTML and the CSV (scripts/office-check.sh); no test needs them.
    office) packages+=(libreoffice-writer-nogui libreoffice-calc-nogui poppler-utils) ;;
    # The Windows program's tests under Wine (scripts/windows-test.sh), on the machine that tests.
    windows) packages+=(wine64 wine xvfb xdotool imagemagick zip unzip time) ;;
    # The Windows cross build, on Debian 13 or in the Debian 13 root (scripts/windows-build.sh):
    # the compiler, Debian 13's Qt host tools (Qt 6.8's moc, rcc, uic), the packers.
    windows-cross) packages+=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev
        dpkg-dev xz-utils patch time zip nsis qt6-base-dev-tools qt6-translations-l10n) ;;
    web) packages+=(emscripten dpkg-dev xz-utils qt6-base-dev-tools qt6-translations-l10n brotli util-linux
        python3-fonttools) ;;
    web-test) packages+=(chromium nodejs brotli); command -v npm >/dev/null || packages+=(npm) ;;
    *) echo "install-deps: unknown kind '$kind'" >&2; exit 2 ;;
    esac
done

# install PACKAGE...: installs those of the packages that are missing.
install() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        command -v sudo >/dev/null || { echo "install-deps: need root or sudo to install: ${missing[*]}" >&2; exit 1; }
        sudo=(sudo)
    fi
    echo "install-deps: installing ${missing[*]}"
    local apt=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900)
    "${apt[@]}" update -qq
    "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

install "${packages[@]}"

if [ ${#local_debs[@]} -gt 0 ]; then
    sudo=()
    [ "$(id -u)" -eq 0 ] || sudo=(sudo)
    echo "install-deps: installing ${local_debs[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq \
        --no-install-recommends "${local_debs[@]}" >/dev/null
fi

if [ ${#with_clang[@]} -gt 0 ]; then
    version=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
    [ -n "$version" ] || { echo "install-deps: cannot tell the installed clang's version" >&2; exit 1; }
    # The sanitizer and libFuzzer runtime; llvm for llvm-symbolizer, which turns the
    # sanitizers' addresses into functions and lines.
    install "libclang-rt-$version-dev" "llvm-$version"
fi
