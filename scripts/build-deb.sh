#!/usr/bin/env bash
# Builds the Debian package in build-deb/ (Release, no tests, with Debian's hardening flags) and
# checks what it holds: the desktop entry and AppStream metadata validate, the files land where
# desktops look for them, the Depends field names each dependency once, the fonts and Qt's
# translation among them, and lintian (pedantic) reports no error and no warning.
# Usage: scripts/build-deb.sh        Exits non-zero on the first build error or any failed check.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build="$root/build/deb"
app_id=org.loopdemo.loopdemo
icon_sizes=(16 22 24 32 48 64 128 256)

failures=0
pass() { printf 'PASS  %s\n' "$1"; }
fail() {
    printf 'FAIL  %s\n' "$1"
    if [[ -n ${2:-} ]]; then
        printf '%s\n' "$2" | sed 's/^/      /'
    fi
    failures=$((failures + 1))
}
die() {
    printf 'FAIL  %s\n' "$1" >&2
    exit 1
}

# check DESCRIPTION COMMAND...: runs the command, one line for the result, its output on failure.
check() {
    local what=$1 output
    shift
    if output=$("$@" 2>&1); then
        pass "$what"
    else
        fail "$what" "$output"
    fi
}

# --- tools -----------------------------------------------------------------------------------
"$root/scripts/install-deps.sh" run deb || die "installing the build tools"
pass "build tools present"

# --- build and package -----------------------------------------------------------------------
log="$build/build-deb.log"
mkdir -p "$build"
: >"$log"
run_step() {
    local what=$1
    shift
    if "$@" >>"$log" 2>&1; then
        pass "$what"
    else
        tail -n 40 "$log" | sed 's/^/      /' >&2
        die "$what (full log: $log)"
    fi
}

# Debian's own hardening, all of it: fortified sources, stack protector and clash protection,
# PIE, read-only relocations bound at start (bindnow).
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
rm -f "$build/CMakeCache.txt" # flags are read once, when the cache is made
# The one lintian override is for the lintian that knows its tag (packaging/debian/lintian-overrides).
overrides=OFF
[[ -f /usr/share/lintian/tags/a/appstream-metadata-validation-failed.tag ]] && overrides=ON
run_step "configure Release build in build-deb/" \
    cmake -S "$root" --preset release -B "$build" \
    "-DCMAKE_CXX_FLAGS=$cxxflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    -DLOOPDEMO_BUILD_TESTS=OFF -DLOOPDEMO_BUILD_BENCH=OFF -DLOOPDEMO_BUILD_FUZZ=OFF \
    "-DLOOPDEMO_LINTIAN_OVERRIDES=$overrides"
run_step "build" cmake --build "$build" --parallel "${LOOPDEMO_JOBS:-$(nproc)}"
rm -f "$build"/loopdemo_*.deb
run_step "cpack -G DEB" cpack -G DEB --config "$build/CPackConfig.cmake" -B "$build"

shopt -s nullglob
debs=("$build"/loopdemo_*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || die "expected one loopdemo_*.deb in build-deb/, found ${#debs[@]}"
deb=${debs[0]}
pass "package file $(basename "$deb")"

# --- metadata sources ------------------------------------------------------------------------
check "desktop-file-validate packaging/$app_id.desktop" \
    desktop-file-validate "$root/packaging/$app_id.desktop"
# The project has no public home page (packaging/debian/lintian-overrides says why): AppStream
# 1.0 and later warn of the missing homepage URL, and that warning alone is let through.
appstream=(appstreamcli validate --no-net)
if [[ $(appstreamcli --version | sed -n 's/.*version: *\([0-9]*\).*/\1/p') -ge 1 ]]; then
    appstream+=(--override=url-homepage-missing=info)
fi
check "appstreamcli validate --no-net packaging/$app_id.metainfo.xml" \
    "${appstream[@]}" "$root/packaging/$app_id.metainfo.xml"

# The manual pages render without a troff warning: both in a UTF-8 locale, the English one
# in the plain C locale's ASCII as well; and both list the keys.
man_warnings() { # man_warnings LOCALE PAGE: prints what man says on stderr; fails on output
    local said
    said=$(LC_ALL=$1 MANWIDTH=80 man --warnings -l "$2" 2>&1 >/dev/null)
    printf '%s' "$said"
    [[ -z $said ]]
}
check "man page packaging/man/loopdemo.1 renders in C without warnings" \
    man_warnings C "$root/packaging/man/loopdemo.1"
check "man page packaging/man/loopdemo.1 renders in C.UTF-8 without warnings" \
    man_warnings C.UTF-8 "$root/packaging/man/loopdemo.1"
check "man page packaging/man/loopdemo.ru.1 renders in C.UTF-8 without warnings" \
    man_warnings C.UTF-8 "$root/packaging/man/loopdemo.ru.1"
keys=(F8 F7 "Page Down" F9 Pause Ctrl+F2 "Page Up" Shift+F8 Ctrl+Plus Ctrl+Minus Ctrl+0 F11 Escape)
for page in loopdemo.1 loopdemo.ru.1; do
    text=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$root/packaging/man/$page" 2>/dev/null)
    missing=()
    for key in "${keys[@]}"; do
        grep -qF -- "$key" <<<"$text" || missing+=("$key")
    done
    if ((${#missing[@]} == 0)); then
        pass "man page $page names the run, back, zoom and full-screen keys"
    else
        fail "man page $page names the run, back, zoom and full-screen keys" "missing: ${missing[*]}"
    fi
done

# --- package contents ------------------------------------------------------------------------
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
dpkg-deb -x "$deb" "$tree" || die "dpkg-deb -x $(basename "$deb")"

has_file() { # has_file PATH: a regular, non-empty file in the package
    if [[ -f $tree/$1 && -s $tree/$1 ]]; then
        pass "contains /$1"
    else
        fail "contains /$1"
    fi
}

if [[ -x $tree/usr/bin/loopdemo ]] && readelf -h "$tree/usr/bin/loopdemo" >/dev/null 2>&1; then
    pass "contains /usr/bin/loopdemo, an executable ELF file"
else
    fail "contains /usr/bin/loopdemo, an executable ELF file"
fi
has_file "usr/share/applications/$app_id.desktop"
has_file "usr/share/metainfo/$app_id.metainfo.xml"
has_file "usr/share/icons/hicolor/scalable/apps/loopdemo.svg"
has_file "usr/share/doc/loopdemo/copyright"
[[ $overrides == OFF ]] || has_file "usr/share/lintian/overrides/loopdemo"
has_file "usr/share/doc/loopdemo/changelog.gz"
has_file "usr/share/man/man1/loopdemo.1.gz"
has_file "usr/share/man/ru/man1/loopdemo.1.gz"

# Each PNG must have the size of the folder it is in, or icon themes pick the wrong one.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ print $3 * 256 + $4 "x" $7 * 256 + $8 }'; }
for size in "${icon_sizes[@]}"; do
    png="usr/share/icons/hicolor/${size}x${size}/apps/loopdemo.png"
    if [[ -f $tree/$png ]] && [[ $(png_size "$tree/$png") == "${size}x${size}" ]]; then
        pass "contains /$png (${size}x${size})"
    else
        fail "contains /$png (${size}x${size})"
    fi
done

exec_line=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$tree/usr/share/applications/$app_id.desktop" 2>/dev/null || true)
if [[ $exec_line == loopdemo && -x $tree/usr/bin/$exec_line ]]; then
    pass "desktop entry's Exec=$exec_line is the packaged /usr/bin/$exec_line"
else
    fail "desktop entry's Exec=${exec_line:-?} is the packaged /usr/bin/loopdemo"
fi
check "appstreamcli validate-tree --no-net on the unpacked package" \
    appstreamcli validate-tree "${appstream[@]:2}" "$tree"

# --- control fields --------------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
depends=$(field Depends)
for dep in fonts-wine fonts-liberation2 qt6-qpa-plugins qt6-translations-l10n libqt6widgets6; do
    if [[ ", $depends," == *", $dep"[\ ,]* ]]; then
        pass "Depends names $dep"
    else
        fail "Depends names $dep" "Depends: $depends"
    fi
done
twice=$(printf '%s\n' "$depends" | tr ',' '\n' | awk '{ print $1 }' | sort | uniq -d)
if [[ -z $twice ]]; then
    pass "Depends names each package once"
else
    fail "Depends names each package once" "twice: $twice"
fi
if [[ $(field Recommends) == *hicolor-icon-theme* ]]; then
    pass "Recommends names hicolor-icon-theme"
else
    fail "Recommends names hicolor-icon-theme" "Recommends: $(field Recommends)"
fi
for expected in "Package: loopdemo" "Section: education" \
    "Maintainer: loopdemo team <team@example.invalid>"; do
    name=${expected%%:*}
    actual="$name: $(field "$name")"
    if [[ $actual == "$expected" ]]; then
        pass "$expected"
    else
        fail "$expected" "$actual"
    fi
done

# --- lintian --------------------------------------------------------------------------------
# Every tag it knows, pedantic ones too, is shown; an error or a warning fails the build.
# (It warns that it runs as root, which CI does; that line is not about the package.)
tags=$(lintian -I -E --pedantic --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -q '^[EW]: ' <<<"$tags"; then
    fail "lintian -I -E --pedantic: no error, no warning" "$tags"
else
    pass "lintian -I -E --pedantic: no error, no warning${tags:+ (other tags: $(wc -l <<<"$tags"))}"
    [[ -z $tags ]] || printf '%s\n' "$tags" | sed 's/^/      /'
fi

echo "----  Depends: $depends"
if ((failures)); then
    echo "FAIL  $failures check(s) failed for $(basename "$deb")"
    exit 1
fi
echo "OK    $deb"
