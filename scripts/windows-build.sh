#!/usr/bin/env bash
# Builds the Windows program on this Debian machine, with Debian's packages alone:
#  1. installs what is missing (MinGW-w64, NSIS, the host Qt tools; Wine for the tests);
#  2. cross-builds Debian 13's qt6-base source (Qt 6.8 LTS, the browser page's Qt too) once,
#     into a cache outside the work tree that is keyed by Qt's version and the options below
#     (its build folder is removed afterwards);
#  3. builds the program and the tests into build/windows/;
#  4. makes a portable zip and an installer, build/windows/loopdemo-<version>-win64.zip and
#     build/windows/loopdemo-<version>-setup.exe.
# On Debian 12 steps 2-4 run in the Debian 13 root (scripts/debian13-root.sh), whose Qt host tools
# (moc, rcc, uic) and MinGW-w64 are 6.8's and Debian 13's; this checkout and the cache are mounted
# at their own paths inside it, so build/windows/ is the same folder inside and out.
# Usage: scripts/windows-build.sh [--qt-only]     Jobs: LOOPDEMO_QT_JOBS (Qt), LOOPDEMO_JOBS.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

qt_only=0
[ "${1:-}" = --qt-only ] && qt_only=1

cache=${XDG_CACHE_HOME:-$HOME/.cache}/loopdemo
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
case $codename in
bookworm)
    # Wine and the rest for scripts/windows-test.sh here; the build in the Debian 13 root.
    scripts/install-deps.sh windows debian13
    droot=$(scripts/debian13-root.sh path)
    mkdir -p "$cache" "$droot$cache" "$droot$root"
    exec unshare --mount --propagation private sh -c \
        'mount --bind "$1" "$3$1" && mount --bind "$2" "$3$2" && shift 3 && exec "$@"' sh \
        "$cache" "$root" "$droot" scripts/debian13-root.sh run env XDG_CACHE_HOME="${cache%/loopdemo}" \
        ${LOOPDEMO_QT_JOBS:+LOOPDEMO_QT_JOBS=$LOOPDEMO_QT_JOBS} \
        sh -c 'cd "$1" && shift && exec scripts/windows-build.sh "$@"' sh "$root" "$@"
    ;;
trixie) scripts/install-deps.sh windows-cross ;;
*) echo "windows-build: builds on Debian 12 (through the Debian 13 root) or 13, not on $codename" >&2
   exit 2 ;;
esac

qt_version=6.8.2
qt_deb_version=6.8.2+dfsg-9+deb13u2
qt_jobs=${LOOPDEMO_QT_JOBS:-8}
jobs=${LOOPDEMO_JOBS:-6}
triple=x86_64-w64-mingw32
host_cmake_dir=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake

# Only what a Widgets program and its Qt Test suite need: Core, Gui, Widgets, Test, the windows
# and offscreen platforms and the native style. Debian's source drops the Wintab headers, hence
# no tablet events; with OpenGL off the windows platform must not ask for dynamic GL either.
# Direct2D stays: without it Qt leaves out the DirectWrite font database the windows
# platform links (Qt 6.8's default font engine on Windows).
# The third-party libraries are Qt's bundled ones, so the program needs no other DLL.
qt_options=(
    -DCMAKE_BUILD_TYPE=Release
    -DBUILD_SHARED_LIBS=ON
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_BENCHMARKS=OFF
    -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
    -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_dbus=OFF -DFEATURE_opengl=OFF
    -DFEATURE_printsupport=OFF -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_icu=OFF -DFEATURE_zstd=OFF
    -DFEATURE_tabletevent=OFF -DFEATURE_dynamicgl=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_direct2d1_1=OFF
)
# Nor what the program never uses (scripts/qt-unused-features.sh). Without Direct2D 1.1 Qt
# leaves out its direct2d platform, a second copy of the windows one that nothing loads. The main
# window, tool bar and menu bar stay, unused. So do the graphics view, its effects, the command
# link button and style sheets: Qt 6.8's native style plugin (qmodernwindowsstyle, the Vista and
# Windows 11 styles in one) uses them without asking whether they are there.
. scripts/qt-unused-features.sh
for f in "${qt_unused_features[@]}"; do
    case $f in
    -DFEATURE_graphicsview=* | -DFEATURE_graphicseffect=* | -DFEATURE_commandlinkbutton=* | \
        -DFEATURE_style_stylesheet=*) ;;
    *) qt_options+=("$f") ;;
    esac
done
# Changes we make to Qt's source are part of the key as well.
qt_patches=("$root"/packaging/windows/qt-patches/*.patch)
[ -e "${qt_patches[0]}" ] || qt_patches=()

qt_key=$( {
    printf '%s\n' "$qt_deb_version" "${qt_options[@]}"
    cat cmake/mingw-w64-x86_64.cmake
    [ ${#qt_patches[@]} -eq 0 ] || cat "${qt_patches[@]}"
} | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-mingw-$qt_key

# apt-get source with a sources list and lists folder of our own: the system's apt sources stay
# as they are. The mirror is the one the system uses.
fetch_qt_source() {
    local dest=$1 apt=$1/apt mirror
    mirror=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -oE '^(URIs:|deb) *(\[[^]]*\] *)?https?://[^ ]*/debian/?( |$)' |
        grep -oE 'https?://[^ ]*' | head -n 1 || true)
    mirror=${mirror:-http://deb.debian.org/debian}
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror%/} trixie main" \
        >"$apt/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o APT::Sandbox::User=root)
    apt-get "${opts[@]}" -qq update
    # dpkg-source warns about a Debian patch that touches one file twice; only failures matter.
    (cd "$dest" && apt-get "${opts[@]}" -qq source "qt6-base=$qt_deb_version" >"$dest/source.log" 2>&1) ||
        { cat "$dest/source.log" >&2; return 1; }
}

build_qt() {
    local work
    work=$(mktemp -d "$cache/qt-build.XXXXXX")
    # shellcheck disable=SC2064
    trap "rm -rf '$work'" EXIT
    echo "windows-build: building Qt $qt_version for Windows into $qt_prefix (once; about 20 min on 2 cores)"
    fetch_qt_source "$work"
    local src
    src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)
    [ -n "$src" ] || { echo "windows-build: no qt6-base $qt_version source" >&2; exit 1; }
    for p in "${qt_patches[@]}"; do
        patch -d "$src" -p1 --quiet <"$p"
    done
    # The toolchain file goes with the Qt it built: qt.toolchain.cmake loads it from there.
    mkdir -p "$qt_prefix"
    cp cmake/mingw-w64-x86_64.cmake "$qt_prefix/mingw-w64-x86_64.cmake"
    /usr/bin/time -v -o "$work/time.txt" bash -c '
        set -e
        cmake -S "$1" -B "$2/build" -G Ninja -Wno-dev \
            -DCMAKE_TOOLCHAIN_FILE="$3/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$3" \
            -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$4" "${@:6}" >"$2/configure.log"
        cmake --build "$2/build" -j "$5" >"$2/build.log"
        cmake --install "$2/build" >"$2/install.log"
    ' _ "$src" "$work" "$qt_prefix" "$host_cmake_dir" "$qt_jobs" "${qt_options[@]}" || {
        # The build folder stays for a look; the next run starts afresh all the same.
        trap - EXIT
        grep -A 30 -m 3 '^FAILED' "$work/build.log" >&2 || tail -n 40 "$work"/*.log >&2
        echo "windows-build: the Qt build failed; its logs are in $work" >&2
        rm -rf "$qt_prefix"
        exit 1
    }
    cp "$work/time.txt" "$qt_prefix/build-time.txt"
    grep -E 'Elapsed|User time|System time|Maximum resident' "$work/time.txt" | sed 's/^\s*/  /'
    awk -F': ' '/User time|System time/ { s += $2 } END { printf "  CPU seconds: %d\n", s }' "$work/time.txt"
    touch "$qt_prefix/.complete"
    rm -rf "$work"
    trap - EXIT
}

# The third-party code inside this Qt build, from the build's own configuration: Qt's source
# configured again with the same options (no build), its compile database read by
# scripts/qt-attributions.py for the shipped targets. Kept beside the Qt build, with its key
# and the script's.
qt_attributions=$qt_prefix.attributions-$(sha256sum scripts/qt-attributions.py | cut -c1-8)
shipped_targets='Core|Gui|Widgets|EntryPoint|QWindowsIntegrationPlugin|QModernWindowsStylePlugin|Bundled[A-Za-z0-9]*'
find_qt_attributions() {
    local work
    work=$(mktemp -d "$cache/qt-attributions.XXXXXX")
    # shellcheck disable=SC2064
    trap "rm -rf '$work'" EXIT
    echo "windows-build: the third-party code in Qt $qt_version's build (its source configured, not built)"
    fetch_qt_source "$work"
    local src
    src=$(find "$work" -maxdepth 1 -type d -name "qt6-base-$qt_version*" | head -n 1)
    [ -n "$src" ] || { echo "windows-build: no qt6-base $qt_version source" >&2; exit 1; }
    for p in "${qt_patches[@]}"; do
        patch -d "$src" -p1 --quiet <"$p"
    done
    cmake -S "$src" -B "$work/build" -G Ninja -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64-x86_64.cmake" -DCMAKE_INSTALL_PREFIX="$work/prefix" \
        -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        "${qt_options[@]}" >"$work/configure.log" 2>&1 || { tail -n 30 "$work/configure.log" >&2; exit 1; }
    rm -rf "$qt_attributions"
    python3 scripts/qt-attributions.py "$src" "$work/build" "$shipped_targets" "$qt_attributions"
    touch "$qt_attributions/.complete"
    rm -rf "$work"
    trap - EXIT
}

mkdir -p "$cache"
if [ -f "$qt_prefix/.complete" ]; then
    echo "windows-build: Qt $qt_version for Windows from the cache: $qt_prefix"
else
    rm -rf "$qt_prefix"
    build_qt
fi
[ -f "$qt_attributions/.complete" ] || find_qt_attributions
# The notice names every piece (packaging/windows/qt-attributions.txt, reviewed by hand): a Qt
# build that holds one more stops here until the list, and with it the notice, is looked at; a
# piece the build no longer holds stops it too, so that the list says what is shipped.
unnamed=$(cut -f1 "$qt_attributions/attributions.txt" | sort | comm -23 - <(sort packaging/windows/qt-attributions.txt))
if [ -n "$unnamed" ]; then
    echo "windows-build: this Qt build holds third-party code that packaging/windows/qt-attributions.txt" >&2
    echo "does not name (from $qt_attributions/attributions.txt):" $unnamed >&2
    exit 1
fi
gone=$(cut -f1 "$qt_attributions/attributions.txt" | sort | comm -13 - <(sort packaging/windows/qt-attributions.txt))
if [ -n "$gone" ]; then
    echo "windows-build: packaging/windows/qt-attributions.txt names third-party code this Qt build" >&2
    echo "does not hold (from $qt_attributions/attributions.txt):" $gone >&2
    exit 1
fi
[ $qt_only -eq 1 ] && exit 0

# --- the program and the tests ----------------------------------------------------------------
build=$root/build/windows
# A build folder made with another Qt is made again: CMake keeps the Qt packages it found
# first, and the old Qt's headers would meet the new Qt's moc.
if [ -f "$build/CMakeCache.txt" ] &&
    ! grep -qxF "Qt6Core_DIR:PATH=$qt_prefix/lib/cmake/Qt6Core" "$build/CMakeCache.txt"; then
    echo "windows-build: build/windows was made with another Qt; making it again"
    rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DCMAKE_CROSSCOMPILING_EMULATOR=wine -DLOOPDEMO_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j "$jobs"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")

# Where the tests find their DLLs under Wine (scripts/windows-test.sh reads it): the compiler's
# runtime copied beside the build, since the compiler may live in the Debian 13 root.
runtime_dlls=()
rm -rf "$build/mingw-runtime"
mkdir -p "$build/mingw-runtime"
for dll in libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll; do
    cp "$(realpath "$(${triple}-g++-posix -print-file-name=$dll)")" "$build/mingw-runtime/"
    runtime_dlls+=("$build/mingw-runtime/$dll")
done
{
    echo "qt_prefix=$qt_prefix"
    echo "qt_attributions=$qt_attributions"
    echo "runtime_dir=$build/mingw-runtime"
    echo "pthread_dir=$build/mingw-runtime"
} >"$build/windows-env.sh"

# --- the portable folder: the program, the Qt it needs, the compiler's runtime ------------------
stage=$build/stage/loopdemo-$version
rm -rf "$build/stage"
mkdir -p "$stage/platforms" "$stage/styles"
# qt_standard_project_setup() puts Windows executables next to each other, DLL-style.
cp "$build/loopdemo.exe" "$stage/"
for m in Core Gui Widgets; do cp "$qt_prefix/bin/Qt6$m.dll" "$stage/"; done
cp "$qt_prefix/plugins/platforms/qwindows.dll" "$stage/platforms/"
cp "$qt_prefix/plugins/styles/qmodernwindowsstyle.dll" "$stage/styles/"
# Qt's Russian texts, which the build put next to the program.
mkdir -p "$stage/translations"
cp "$build/translations/qtbase_ru.qm" "$stage/translations/"
cp "${runtime_dlls[@]}" "$stage/"
${triple}-strip --strip-unneeded "$stage"/*.exe "$stage"/*.dll "$stage"/*/*.dll
# The licences of everything shipped, and a notice that says which covers what
# (packaging/windows/NOTICE.txt.in): the program's, Qt's LGPL 3 (with the GPL 3 it adds to),
# the MinGW runtime's.
mkdir -p "$stage/licenses/loopdemo" "$stage/licenses/Qt" "$stage/licenses/MinGW"
sed -e "s/@PROJECT_VERSION@/$version/g" -e "s/@LOOPDEMO_QT_VERSION@/$qt_version/g" \
    -e "s/@LOOPDEMO_QT_DEB_VERSION@/$qt_deb_version/g" packaging/windows/NOTICE.txt.in >"$stage/NOTICE.txt"
cp LICENSE "$stage/licenses/loopdemo/LICENSE.txt"
cp /usr/share/common-licenses/LGPL-3 "$stage/licenses/Qt/LGPL-3.txt"
cp /usr/share/common-licenses/GPL-3 "$stage/licenses/Qt/GPL-3.txt"
cp /usr/share/doc/gcc-mingw-w64-base/copyright "$stage/licenses/MinGW/gcc.txt"
cp /usr/share/doc/mingw-w64-x86-64-dev/copyright "$stage/licenses/MinGW/mingw-w64.txt"
# The third-party code inside the Qt DLLs, each piece with its licence files.
cp -r "$qt_attributions/licenses" "$stage/licenses/Qt-3rdparty"
{
    printf '\nThird-party code inside the Qt DLLs\n'
    printf '    Qt carries it in its source, each piece with a qt_attribution.json; these are the\n'
    printf '    pieces this Qt build compiles (scripts/qt-attributions.py):\n\n'
    cat "$qt_attributions/NOTICE-3rdparty.txt"
} >>"$stage/NOTICE.txt"

zip_file=$build/loopdemo-$version-win64.zip
rm -f "$zip_file"
(cd "$build/stage" && zip -qr9 "$zip_file" "loopdemo-$version")

# --- the installer ------------------------------------------------------------------------------
# Each staged file by name, for installing and for uninstalling exactly those.
files=$build/nsis-files.nsh unfiles=$build/nsis-unfiles.nsh checkfiles=$build/nsis-checkfiles.nsh
: >"$files"
: >"$unfiles"
: >"$checkfiles"
while IFS= read -r dir; do
    rel=${dir#"$stage"}
    win_rel=${rel//\//\\}
    echo "SetOutPath \"\$INSTDIR$win_rel\"" >>"$files"
    find "$dir" -maxdepth 1 -type f | sort | while IFS= read -r f; do
        echo "File \"$f\"" >>"$files"
        echo "!insertmacro DeleteInstalled \"\$INSTDIR$win_rel\\$(basename "$f")\"" >>"$unfiles"
        echo "!insertmacro CheckRemovable \"\$INSTDIR$win_rel\\$(basename "$f")\"" >>"$checkfiles"
    done
done < <(find "$stage" -type d | sort)
# Folders deepest first, and only once empty.
find "$stage" -mindepth 1 -type d | sort -r | while IFS= read -r dir; do
    rel=${dir#"$stage"}
    echo "RMDir \"\$INSTDIR${rel//\//\\}\"" >>"$unfiles"
done

setup=$build/loopdemo-$version-setup.exe
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DICON="$root/packaging/windows/loopdemo.ico" \
    -DLICENSE="$root/LICENSE" -DFILES="$files" -DUNFILES="$unfiles" -DCHECKFILES="$checkfiles" -DOUTFILE="$setup" packaging/windows/loopdemo.nsi

echo "windows-build: $(du -sh "$stage" | cut -f1) program folder $stage"
echo "windows-build: $(du -h "$zip_file" | cut -f1) $zip_file"
echo "windows-build: $(du -h "$setup" | cut -f1) $setup"
