#!/usr/bin/env bash
# A Debian 13 (trixie) root for building and testing on the current stable release from a
# Debian 12 machine: made once with debootstrap and kept in the cache outside the repository,
# keyed by the week and the package list, so a stale root is replaced at most once a week.
#
# Usage:
#   scripts/debian13-root.sh path              prints the root's folder, making it if needed
#   scripts/debian13-root.sh run CMD [ARG...]  runs CMD inside the root as root, in /src, which
#                                              is this checkout; /proc, /sys, /dev and a private
#                                              /tmp are mounted for the command and undone after
# Inside the root, build/ is this checkout's build/debian13/, so the Debian 13 builds
# (build/test, build/deb, ...) never mix with the Debian 12 ones. Every run has mounts of its
# own (a private mount namespace), so runs from two checkouts at once do not see each other's.
# The root holds only what debootstrap's minbase brings and what the project's own
# scripts/install-deps.sh installs inside it, so it shows what a fresh Debian 13 machine needs.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

[ "$(id -u)" -eq 0 ] || { echo "debian13-root: needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || "$here/scripts/install-deps.sh" debian13

cache=${LOOPDEMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/loopdemo}
# What debootstrap adds to minbase: enough for apt over https mirrors and for sudo-less scripts.
include=ca-certificates
key=$(printf '%s\n' trixie "$include" "$(date +%G-W%V)" | sha256sum | cut -c1-12)
root="$cache/debian13-$key"

mirror() {
    local m
    m=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -oE '^(URIs:|deb) *(\[[^]]*\] *)?https?://[^ ]*/debian/?( |$)' |
        grep -oE 'https?://[^ ]*' | head -n 1 || true)
    echo "${m:-http://deb.debian.org/debian}"
}

make_root() {
    [ -f "$root/.complete" ] && return 0
    mkdir -p "$cache"
    # Roots of earlier weeks or package lists are replaced, not kept beside the new one.
    local old
    for old in "$cache"/debian13-*; do
        [ -d "$old" ] && [ "$old" != "$root" ] && { umount_all "$old"; rm -rf --one-file-system "$old"; }
    done
    rm -rf --one-file-system "$root"
    local m
    m=$(mirror)
    echo "debian13-root: making $root from ${m%/} (debootstrap trixie, minbase)" >&2
    local log="$cache/debian13-debootstrap.log"
    if ! debootstrap --variant=minbase --include="$include" trixie "$root" "${m%/}" >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "debian13-root: debootstrap failed (the whole log: $log)" >&2
        exit 1
    fi
    # The same mirror for updates and security as the host uses, in the root's own sources.
    local sec=${m%/}
    sec=${sec%/debian}/debian-security
    cat >"$root/etc/apt/sources.list" <<EOF
deb ${m%/} trixie main
deb ${m%/} trixie-updates main
deb $sec trixie-security main
EOF
    touch "$root/.complete"
}

umount_all() {
    local r=$1 p
    for p in src tmp dev/pts dev sys proc; do
        mountpoint -q "$r/$p" 2>/dev/null && umount -l "$r/$p"
    done
    return 0
}

run_inside() {
    make_root
    mkdir -p "$root/src" "$root/tmp" "$here/build/debian13"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    # The mounts live in a mount namespace of this run's own and go with it.
    exec unshare --mount --propagation private "$0" inside "$root" "$@"
}

# Runs in the private mount namespace that run_inside made.
inside() {
    root=$1
    shift
    mount -t proc proc "$root/proc"
    mount --rbind /sys "$root/sys"
    mount --rbind /dev "$root/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
    mount --bind "$here" "$root/src"
    mount --bind "$here/build/debian13" "$root/src/build"
    # A clean environment, as a fresh machine's root shell has; CI's flags are passed on.
    exec chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" ${CI:+CI=$CI} ${LOOPDEMO_WERROR:+LOOPDEMO_WERROR=$LOOPDEMO_WERROR} \
        /bin/sh -c 'cd /src && exec "$@"' sh "$@"
}

case "${1:-}" in
path) make_root; echo "$root" ;;
run) shift; [ $# -gt 0 ] || { echo "usage: $0 run CMD [ARG...]" >&2; exit 2; }; run_inside "$@" ;;
inside) shift; inside "$@" ;;
*) echo "usage: $0 path | run CMD [ARG...]" >&2; exit 2 ;;
esac
