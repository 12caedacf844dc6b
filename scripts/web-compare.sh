#!/usr/bin/env bash
# Which Qt version fixes what in the browser: builds the program's page on Qt 6.8 (build/web/,
# the page that ships) and on Qt 6.4 (build/web-6.4/), and the program of old, the last one
# before the page moved to Qt 6.8, on both (build/compare/web-old-6.4/, web-old-6.8/); plays
# the checks of web/compare-test.mjs on each (the keys after the input box, the window's fit to
# the page, the runs by touch) and prints a Markdown table of them, one column for each page,
# "fail" with what the check saw. docs/browser.md holds the table and what it means.
#
# Usage: scripts/web-compare.sh [--no-old] [--no-build]
#   --no-old: only the program of today on both Qt versions
#   --no-build: play the pages that are there, without building them first
# Not part of CI. The results (one JSON file for each page, table.md) and the screenshots of
# the checks that fail go to build/compare/. Settings: those of scripts/web-build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

# The last program before the move to Qt 6.8: its page started through Qt 6.4's loader, the
# window at the design's size in a canvas of its own.
old_commit=857a53a
out=build/compare

# Builds the program of old in SRC with Qt SERIES, and lays out its page in PAGE; runs where
# web-build.sh builds that Qt without a root of its own (Debian 12: 6.4, Debian 13: 6.8).
build_old_here() {
    local series=$1 src=$2 page=$3
    local LOOPDEMO_WASM_QT EMSDK
    eval "$(LOOPDEMO_WEB_QT=$series scripts/web-build.sh --qt-only)"
    local build=$src/../wasm-old-$series jobs=${LOOPDEMO_JOBS:-4}
    # emscripten's JavaScript optimiser needs Debian's node modules (web-build.sh).
    export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
    # The plugins' packages loaded: Debian's Qt 6.8 skips them otherwise (web-build.sh). The
    # program of old looks for Liberation Mono where Debian 12 keeps it.
    local mono
    for mono in /usr/share/fonts/truetype/liberation{2,}/LiberationMono-Bold.ttf; do
        [ -f "$mono" ] && break
    done
    EMSDK=$EMSDK "$LOOPDEMO_WASM_QT/bin/qt-cmake" -G Ninja -S "$src" -B "$build" -Wno-dev \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DLOOPDEMO_BUILD_TESTS=OFF \
        -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
        "-DLOOPDEMO_WEB_FACES=/usr/share/wine/fonts/tahoma.ttf;/usr/share/wine/fonts/tahomabd.ttf;$mono" \
        >/dev/null
    EMSDK=$EMSDK cmake --build "$build" -j"$jobs" --target loopdemo
    rm -rf "$page"
    mkdir -p "$page"
    cp "$build/src/index.html" "$build/src/loopdemo.js" "$build/src/loopdemo.wasm" \
        "$build/src/loopdemo.data" "$page/"
    cp packaging/icons/hicolor/32x32/apps/loopdemo.png "$page/favicon.png"
    if [ "$series" = 6.8 ]; then
        # The page of old starts the program through Qt 6.4's createQtAppInstance(): on
        # Qt 6.8 that is Qt's loader and a createQtAppInstance() over it.
        cp "$build/src/qtloader.js" web/compare/old-page-on-qt68.js "$page/"
        sed -i 's|^<noscript>|<script src="qtloader.js"></script>\n<script src="old-page-on-qt68.js"></script>\n&|' \
            "$page/index.html"
    fi
}

# The program of old from the repository's history, with the page's view of the window grown
# to what the checks read (where the window's keys are, its zoom, the box's field and OK);
# nothing else of it changes.
old_source() {
    local src=$1
    rm -rf "$src"
    mkdir -p "$src"
    git archive "$old_commit" | tar -x -C "$src"
    patch -s -d "$src" -p1 <web/compare/old-window-view.patch
}

case "${1:-}" in
--old-inside)
    # Inside the Debian 13 root (below), where the source is already laid out: the program of
    # old on Qt 6.8.
    build_old_here 6.8 build/compare/old-src build/compare/web-old-6.8
    exit 0
    ;;
esac

with_old=true build=true
for arg in "$@"; do
    case "$arg" in
    --no-old) with_old=false ;;
    --no-build) build=false ;;
    *) echo "usage: $0 [--no-old] [--no-build]" >&2; exit 2 ;;
    esac
done

start=$SECONDS
mkdir -p "$out"
if $build; then
    scripts/web-build.sh
    LOOPDEMO_WEB_QT=6.4 scripts/web-build.sh --compare-page
    if $with_old; then
        old_source "$out/old-src"
        build_old_here 6.4 "$out/old-src" "$out/web-old-6.4"
        # Qt 6.8 and its emscripten are Debian 13's: built in the root as web-build.sh does,
        # with the cache mounted at the same place; the root's build/ is build/debian13/.
        # The root sees no git repository: the source goes in from here.
        old_source build/debian13/compare/old-src
        cache=${XDG_CACHE_HOME:-$HOME/.cache}/loopdemo
        droot=$(scripts/debian13-root.sh path)
        mkdir -p "$droot$cache"
        unshare --mount --propagation private sh -c \
            'mount --bind "$1" "$2$1" && shift 2 && exec "$@"' sh "$cache" "$droot" \
            scripts/debian13-root.sh run env XDG_CACHE_HOME="${cache%/loopdemo}" \
            ${LOOPDEMO_JOBS:+LOOPDEMO_JOBS=$LOOPDEMO_JOBS} scripts/web-compare.sh --old-inside
        rm -rf "$out/web-old-6.8"
        cp -a build/debian13/compare/web-old-6.8 "$out/web-old-6.8"
    fi
    echo "web-compare: pages built in $((SECONDS - start)) s"
fi

pages=("6.4=build/web-6.4" "6.8=build/web")
$with_old && pages=("old, 6.4=$out/web-old-6.4" "old, 6.8=$out/web-old-6.8" "${pages[@]}")
tables=()
played=$SECONDS
for entry in "${pages[@]}"; do
    name=${entry%%=*} dir=${entry#*=}
    tag=${name//[^0-9a-z.]/}
    echo "# web-compare: $name ($dir)"
    # A check that fails is a finding here, not a fault of the run.
    scripts/web-test.sh --compare "$dir" "$out/shots-$tag" --json "$out/$tag.json" || true
    tables+=("$name=$out/$tag.json")
done
scripts/web-test.sh --compare --table "${tables[@]}" | tee "$out/table.md"
echo "web-compare: pages played in $((SECONDS - played)) s, $((SECONDS - start)) s in all"
