#!/usr/bin/env bash
# Builds the program for the browser: Qt for WebAssembly once into a cache outside the repository,
# then the program into build/wasm/, and lays out in build/web/ a page that any static web server
# can serve: index.html, the loader, the wasm and the faces.
#
# Usage: scripts/web-build.sh [--qt-only | --compare-page]
#   --qt-only: only make sure Qt for WebAssembly is in the cache, and print on stdout where it
#   and the emsdk folder are, as shell assignments (LOOPDEMO_WASM_QT=..., EMSDK=...).
#   --compare-page: with LOOPDEMO_WEB_QT=6.4, the same page on Qt 6.4 in build/web-6.4/, started
#   through web/compare/qt64-loader.js, for comparing the two Qt versions (scripts/web-compare.sh).
# Settings: LOOPDEMO_WEB_QT, which Debian's Qt: 6.8 (the default: Debian 13's Qt and emscripten,
# in the Debian 13 root of scripts/debian13-root.sh) or 6.4 (this machine's Debian 12, with
# --qt-only, for the test suite's pages); LOOPDEMO_JOBS (parallel jobs, default the cores up to 8); XDG_CACHE_HOME
# (the Qt cache lives in ${XDG_CACHE_HOME:-~/.cache}/loopdemo/).
#
# Debian's emscripten and the source of Debian's own Qt are all it takes; the Qt build leaves out
# what a Widgets program does not use, and its host tools (moc, rcc, uic) are Debian's.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

qt_only=false compare_page=false
[ "${1:-}" = --qt-only ] && qt_only=true
[ "${1:-}" = --compare-page ] && compare_page=true

series=${LOOPDEMO_WEB_QT:-6.8}
cache=${XDG_CACHE_HOME:-$HOME/.cache}/loopdemo
codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
if [ "$series" = 6.4 ] && ! $qt_only && ! $compare_page; then
    echo "web-build: the page starts the program through Qt 6.8's loader; Qt 6.4 is built only" \
        "for the test suite's pages (--qt-only, scripts/web-unit-tests.sh) and for comparing" \
        "the two (--compare-page)" >&2
    exit 2
fi
if $compare_page && [ "$series" != 6.4 ]; then
    echo "web-build: --compare-page is the page on Qt 6.4 (LOOPDEMO_WEB_QT=6.4)" >&2
    exit 2
fi
case "$series:$codename" in
6.4:bookworm | 6.8:trixie) ;;
6.8:bookworm)
    # Qt 6.8 and the emscripten it needs are Debian 13's: the whole build runs in a Debian 13
    # root, with the cache mounted at the same place inside it (the root itself is replaced
    # weekly, the Qt build kept), in a mount namespace of its own that ends with the build.
    # Inside the root the checkout's build/ is build/debian13/, apart from this machine's
    # builds; the page is then laid out in build/web/ here, where the page's tests look for it.
    droot=$(scripts/debian13-root.sh path)
    mkdir -p "$cache" "$droot$cache"
    unshare --mount --propagation private sh -c \
        'mount --bind "$1" "$2$1" && shift 2 && exec "$@"' sh "$cache" "$droot" \
        scripts/debian13-root.sh run env XDG_CACHE_HOME="${cache%/loopdemo}" LOOPDEMO_WEB_QT="$series" \
        ${LOOPDEMO_JOBS:+LOOPDEMO_JOBS=$LOOPDEMO_JOBS} scripts/web-build.sh "$@"
    if [ -d build/debian13/web ]; then
        rm -rf build/web
        cp -a build/debian13/web build/web
    fi
    exit 0
    ;;
*) echo "web-build: Qt $series is built on Debian 12 (6.4) or Debian 13 (6.8), not on $codename" >&2
   exit 2 ;;
esac

scripts/install-deps.sh web >&2

cores=$(nproc)
jobs=${LOOPDEMO_JOBS:-$((cores < 8 ? cores : 8))}

# The node that runs emscripten's JavaScript compiler must find Debian's node modules (acorn),
# which a node from elsewhere does not look for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

qt_deb_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_version=${qt_deb_version%%+*}
emcc_version=$(emcc --version | sed -n '1s/.* \([0-9][0-9.]*\) .*/\1/p')

# Everything the program does not use is off: no network, databases, printing, D-Bus, XML or
# threads (threads would need cross-origin isolation headers from the web server). Qt's own copies
# of the third-party libraries go in, since the browser has none. OpenGL ES stays on: Qt's
# platform for the browser does not build without it.
qt_options=(
    -DQT_QMAKE_TARGET_MKSPEC=wasm-emscripten
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)/cmake"
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_BUILD_TYPE=Release
    -DFEATURE_optimize_size=ON
    -DFEATURE_thread=OFF
    -DFEATURE_network=OFF -DFEATURE_sql=OFF -DFEATURE_printsupport=OFF -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF -DFEATURE_xml=OFF
    -DFEATURE_gif=OFF -DFEATURE_jpeg=OFF -DFEATURE_ico=OFF
    -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
    -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
    -DFEATURE_system_libb2=OFF -DFEATURE_system_textmarkdownreader=OFF
    -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
)
# Qt 6.8 also leaves out what the program never uses (scripts/qt-unused-features.sh), and the
# main window, tool bar and menu bar, which Qt 6.4 cannot do without. The trace table's files go
# out through QFileDialog::saveFileContent, hence the file dialog.
. scripts/qt-unused-features.sh
# The page's Qt also leaves out two hardenings of native code that cost size in every function:
# each local variable filled with a pattern before use, and libc++'s check of each index. The
# page runs in the browser's sandbox, where a fault can reach the program's own memory only.
# Its libraries are LLVM bitcode (link-time optimisation; Qt's own switch for it finds no support
# in emscripten's CMake), so that the program's link optimises Qt and the program as one.
[ "$series" = 6.8 ] && qt_options+=("${qt_unused_features[@]}" "${qt_unused_features_page[@]}"
    -DFEATURE_mainwindow=OFF -DFEATURE_menubar=OFF
    -DFEATURE_trivial_auto_var_init_pattern=OFF -DFEATURE_libcpp_hardening=OFF
    -DCMAKE_C_FLAGS=-flto -DCMAKE_CXX_FLAGS=-flto)
# Qt 6.8's source is mended where it fails the page: web/qt-patches/, each patch saying what it
# fixes. A patch is part of the cache's key, so a new or changed one builds Qt again.
qt_patches=()
[ "$series" = 6.8 ] && { shopt -s nullglob; qt_patches=("$root"/web/qt-patches/*.patch); shopt -u nullglob; }
key=$( { printf '%s\n' "$qt_deb_version" "$emcc_version" "${qt_options[@]}"
         [ ${#qt_patches[@]} -eq 0 ] || cat "${qt_patches[@]}"; } | sha256sum | cut -c1-12)
qt_prefix=$cache/qt-$qt_version-wasm-$key
emsdk=$cache/emsdk-$emcc_version

# Qt's build looks for an Emscripten SDK folder named by EMSDK: its .emscripten file says where
# emscripten lives inside it. A small folder of links to Debian's emscripten is enough.
make_emsdk() {
    mkdir -p "$emsdk/emscripten"
    echo "EMSCRIPTEN_ROOT = 'emscripten'" >"$emsdk/.emscripten"
    local tool
    for tool in emcc em++ emar emranlib em-config; do
        ln -sfn "/usr/bin/$tool" "$emsdk/emscripten/$tool"
    done
    ln -sfn /usr/share/emscripten/emranlib.py "$emsdk/emscripten/emranlib.py"
    ln -sfn /usr/share/emscripten/cmake "$emsdk/emscripten/cmake"
}

# The source is Debian's, fetched through a sources list and package lists of our own in the
# cache: the system's apt configuration is left as it is. The mirror is the system's.
fetch_qt_source() {
    local apt=$1/apt
    mkdir -p "$apt/lists/partial" "$apt/cache/archives/partial"
    local mirror
    mirror=$({ cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
        /etc/apt/sources.list.d/*.sources 2>/dev/null || true; } |
        grep -oE 'https?://[^ ]+/debian/?( |$)' | head -n1 | tr -d ' ' || true)
    mirror=${mirror:-http://deb.debian.org/debian/}
    local suite
    suite=$(. /etc/os-release && echo "$VERSION_CODENAME")
    echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] ${mirror%/} $suite main" \
        >"$apt/sources.list"
    local opts=(-o "Dir::Etc::SourceList=$apt/sources.list" -o "Dir::Etc::SourceParts=$apt/none"
        -o "Dir::State::Lists=$apt/lists" -o "Dir::Cache=$apt/cache" -o Debug::NoLocking=1
        -o APT::Sandbox::User="$(id -un)")
    apt-get "${opts[@]}" -qq update
    # dpkg-source warns about a Debian patch that touches one file twice; only failures matter.
    (cd "$1" && apt-get "${opts[@]}" -qq source "qt6-base=$qt_deb_version" >"$1/source.log" 2>&1) ||
        { cat "$1/source.log"; return 1; }
}

build_qt() {
    local work=$cache/work-$key
    rm -rf "$work"
    mkdir -p "$work"
    echo "web-build: building Qt $qt_version for WebAssembly into $qt_prefix ($jobs jobs)"
    local start=$SECONDS
    fetch_qt_source "$work"
    local src
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    local patch
    for patch in "${qt_patches[@]}"; do
        echo "web-build: applying ${patch#"$root"/}"
        patch -d "$src" -p1 --forward --quiet <"$patch"
    done
    make_emsdk
    EMSDK=$emsdk cmake -G Ninja -S "$src" -B "$work/build" -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$emsdk/emscripten/cmake/Modules/Platform/Emscripten.cmake" \
        -DCMAKE_INSTALL_PREFIX="$qt_prefix.partial" "${qt_options[@]}" >"$work/configure.log" ||
        { tail -n 40 "$work/configure.log"; return 1; }
    EMSDK=$emsdk cmake --build "$work/build" -j"$jobs"
    EMSDK=$emsdk cmake --install "$work/build" >/dev/null
    mv "$qt_prefix.partial" "$qt_prefix"
    rm -rf "$work"
    echo "web-build: Qt built in $((SECONDS - start)) s"
}

# The third-party code inside this Qt build, from the build's own configuration: Qt's source
# configured again with the same options (nothing built), its compile database read by
# scripts/qt-attributions.py for the targets the page links. Kept beside the Qt build.
qt_attributions=$qt_prefix.attributions-$(sha256sum scripts/qt-attributions.py | cut -c1-8)
page_qt_targets='Core|Gui|Widgets|OpenGL|QWasmIntegrationPlugin|Bundled[A-Za-z0-9]*'
find_qt_attributions() {
    local work=$cache/attributions-work-$key
    rm -rf "$work"
    mkdir -p "$work"
    echo "web-build: the third-party code in Qt $qt_version's build (its source configured, not built)"
    fetch_qt_source "$work"
    local src patch
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)
    for patch in "${qt_patches[@]}"; do
        patch -d "$src" -p1 --forward --quiet <"$patch"
    done
    EMSDK=$emsdk cmake -G Ninja -S "$src" -B "$work/build" -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$emsdk/emscripten/cmake/Modules/Platform/Emscripten.cmake" \
        -DCMAKE_INSTALL_PREFIX="$work/prefix" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON \
        "${qt_options[@]}" >"$work/configure.log" || { tail -n 40 "$work/configure.log"; return 1; }
    rm -rf "$qt_attributions"
    python3 scripts/qt-attributions.py "$src" "$work/build" "$page_qt_targets" "$qt_attributions"
    rm -rf "$work"
}

mkdir -p "$cache"
exec 9>"$cache/.lock-$key"
flock 9
if [ ! -d "$qt_prefix" ]; then
    build_qt >&2
fi
make_emsdk
if [ "$series" = 6.8 ] && [ ! -f "$qt_attributions/attributions.txt" ]; then
    find_qt_attributions >&2
fi
flock -u 9
# The page's notice names every piece (web/qt-attributions.txt, reviewed by hand): a Qt build
# that holds one more stops here until the list, and with it the notice, is looked at.
if [ "$series" = 6.8 ]; then
    unnamed=$(cut -f1 "$qt_attributions/attributions.txt" | sort | comm -23 - <(sort web/qt-attributions.txt))
    if [ -n "$unnamed" ]; then
        echo "web-build: this Qt build holds third-party code that web/qt-attributions.txt does" \
            "not name (from $qt_attributions/attributions.txt):" $unnamed >&2
        exit 1
    fi
fi
if $qt_only; then
    printf 'LOOPDEMO_WASM_QT=%q\nEMSDK=%q\n' "$qt_prefix" "$emsdk"
    exit 0
fi

# The program, with Qt's own CMake wrapper, which sets up the cross build to match the cache.
# A build folder for each Qt build: CMake keeps the Qt it was first configured with.
build=$root/build/wasm-$qt_version-$key
page=$root/build/web
$compare_page && page=$root/build/web-$series
start=$SECONDS
# Debian's Qt 6.8 skips loading the plugins' packages unless told otherwise; a static Qt needs
# them, the platform plugin above all.
# The program is bitcode too where Qt is (Qt 6.8): a call from a native object into Qt's bitcode
# with a return of a class type (roleNames(), relations()) is linked as a mismatch that traps.
program_flags=()
[ "$series" = 6.8 ] && program_flags=(-DCMAKE_C_FLAGS=-flto -DCMAKE_CXX_FLAGS=-flto)
EMSDK=$emsdk "$qt_prefix/bin/qt-cmake" -G Ninja -S "$root" -B "$build" -Wno-dev \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DLOOPDEMO_BUILD_TESTS=OFF -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    "${program_flags[@]}" >/dev/null
EMSDK=$emsdk cmake --build "$build" -j"$jobs" --target loopdemo
echo "web-build: program built in $((SECONDS - start)) s"

# The same commit gives the same page whatever the times of the checkout's files, so that the
# offline cache's version changes only with the program: the resources, the one part of the
# build that stores file times unless told not to, compile to the same bytes from copies of
# their files with other times (a few milliseconds instead of a second build). The comments
# that name each file's path are left out of the comparison.
check_resources_reproducible() {
    local tmp command
    tmp=$(mktemp -d)
    command=$(sed -n '/^build src\/.qt\/rcc\/qrc_icon.cpp/,/^  COMMAND/s/^  COMMAND = cd [^&]* && //p' \
        "$build/build.ninja")
    [ -n "$command" ] || { echo "web-build: no rcc command for the icon in $build" >&2; return 1; }
    cp src/icon/*.rgba "$tmp/"
    touch -d '2001-02-03 04:05:06' "$tmp"/*.rgba
    sed "s|$root/src/icon/|$tmp/|g" "$build/src/.qt/rcc/icon.qrc" >"$tmp/icon.qrc"
    (cd "$build/src" && eval "${command//$build\/src\/.qt\/rcc\//$tmp/}")
    if ! cmp -s <(grep -v '^  // /' "$build/src/.qt/rcc/qrc_icon.cpp") \
        <(grep -v '^  // /' "$tmp/qrc_icon.cpp"); then
        echo "web-build: the resources' bytes depend on their files' times (rcc's output" \
            "format); two checkouts of one commit would give two pages" >&2
        rm -rf "$tmp"
        return 1
    fi
    rm -rf "$tmp"
}
check_resources_reproducible

# The page: everything a static web server needs, and nothing else.
rm -rf "$page"
mkdir -p "$page/licenses"
cp "$build/src/index.html" "$build/src/loopdemo.js" "$build/src/loopdemo.wasm" \
    "$build/src/loopdemo.data" "$build/src/qtloader.js" web/page.js web/controls.js web/page.css \
    web/manifest.webmanifest "$page/"
# Qt 6.4's loader has no qtLoad(), which page.js calls: a shim of it over Qt 6.4's start.
$compare_page && cp web/compare/qt64-loader.js "$page/qtloader.js"
cp packaging/icons/hicolor/32x32/apps/loopdemo.png "$page/favicon.png"
cp packaging/icons/hicolor/128x128/apps/loopdemo.png "$page/icon-128.png"
cp packaging/icons/hicolor/256x256/apps/loopdemo.png "$page/icon-256.png"
cp packaging/icons/loopdemo.svg "$page/icon.svg"
# The faces keep their licences beside them.
cp /usr/share/doc/fonts-wine/copyright "$page/licenses/tahoma.txt"
cp /usr/share/doc/fonts-liberation2/copyright "$page/licenses/liberation-mono.txt"
# The licences of everything else inside the page, and a notice that says which covers what
# (web/NOTICE.txt.in): the program's, Qt's LGPL 3 (with the GPL 3 it adds to), the third-party
# code inside Qt's build (above), emscripten's runtime as the link took it.
if ! $compare_page; then
    mkdir -p "$page/licenses/loopdemo" "$page/licenses/Qt"
    project_version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
    sed -e "s/@PROJECT_VERSION@/$project_version/g" -e "s/@LOOPDEMO_QT_VERSION@/$qt_version/g" \
        -e "s/@LOOPDEMO_EMSCRIPTEN_VERSION@/$emcc_version/g" web/NOTICE.txt.in >"$page/licenses/NOTICE.txt"
    cp LICENSE "$page/licenses/loopdemo/LICENSE.txt"
    cp /usr/share/common-licenses/LGPL-3 "$page/licenses/Qt/LGPL-3.txt"
    cp /usr/share/common-licenses/GPL-3 "$page/licenses/Qt/GPL-3.txt"
    cp -r "$qt_attributions/licenses" "$page/licenses/Qt-3rdparty"
    # The notice's paths are written for Windows' folders; the page's are the web's.
    sed -e ':a' -e 's|\(licenses[^ ,]*\)\\|\1/|' -e 'ta' "$qt_attributions/NOTICE-3rdparty.txt" \
        >>"$page/licenses/NOTICE.txt"
    python3 scripts/web-licenses.py "$build/src/loopdemo.why-extract.txt" \
        web/emscripten-libraries.txt /usr/share/doc/emscripten/copyright \
        "$page/licenses/emscripten.txt" >/dev/null
fi

# Every file once more compressed beside itself, for servers that send a file's .br or .gz
# as it is (docs/browser.md); pictures are compressed already.
files=$(cd "$page" && find . -type f | sed 's|^\./||' | sort)
compressible() { case "$1" in *.png) return 1 ;; esac; }
for f in $files; do
    compressible "$f" || continue
    gzip -9 -n -k "$page/$f"
    brotli -q 11 -k "$page/$f"
done

# files.json: each file with its real size and its compressed ones, for the page's progress bar,
# and its digest, with which the service worker tells this build's copy of a file in the
# browser's HTTP cache from another's; the version names the build for the cache.
version=$(cd "$page" && sha256sum $files | sha256sum | cut -c1-12)
{
    printf '{"version": "%s", "files": [' "$version"
    sep=
    for f in $files; do
        bytes=$(stat -c %s "$page/$f")
        if compressible "$f"; then
            gz=$(stat -c %s "$page/$f.gz") br=$(stat -c %s "$page/$f.br")
        else
            gz=$bytes br=$bytes
        fi
        sha=$(sha256sum "$page/$f" | cut -c1-64)
        printf '%s\n  {"name": "%s", "bytes": %d, "gzip": %d, "br": %d, "sha256": "%s"}' \
            "$sep" "$f" "$bytes" "$gz" "$br" "$sha"
        sep=,
    done
    printf '\n]}\n'
} >"$page/files.json"
sed "s/@PAGE_VERSION@/$version/" web/sw.js >"$page/sw.js"
for f in files.json sw.js; do
    gzip -9 -n -k "$page/$f"
    brotli -q 11 -k "$page/$f"
done

total=0 gz=0 br=0
for f in $files; do
    total=$((total + $(stat -c %s "$page/$f")))
    if compressible "$f"; then
        gz=$((gz + $(stat -c %s "$page/$f.gz"))) br=$((br + $(stat -c %s "$page/$f.br")))
    else
        gz=$((gz + $(stat -c %s "$page/$f"))) br=$((br + $(stat -c %s "$page/$f")))
    fi
done
echo "web-build: page in $page: $total bytes, $gz with gzip, $br with brotli" \
    "(wasm: $(stat -c %s "$page/loopdemo.wasm") bytes, $(stat -c %s "$page/loopdemo.wasm.br") with brotli)"
