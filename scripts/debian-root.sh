#!/usr/bin/env bash
# Debian roots for building and testing on a release other than this machine's, or on a fresh
# machine of either release: made with debootstrap (minbase) and kept in the cache outside the
# repository, keyed by the release, the week and the package list, so a stale root is replaced
# at most once a week.
#
# Usage: scripts/debian-root.sh RELEASE COMMAND    RELEASE is bookworm (12) or trixie (13)
#   path              prints the working root's folder, making it if needed
#   run CMD [ARG...]  runs CMD as root in the working root, in /src, which is this checkout.
#                     The working root keeps what the scripts install in it (the suite's tools,
#                     caches under /root/.cache or /tmp), so a second run is quick.
#   fresh CMD [ARG...] runs CMD as root in a fresh machine: debootstrap's minbase and nothing
#                     else, thrown away after the command (an overlay on a pristine copy of the
#                     root, which is never written). Only the downloaded .deb files are kept
#                     between fresh runs (the root's apt archive), so a fresh run downloads
#                     nothing twice but installs everything.
# Inside a root, build/ is this checkout's build/debian13/ (build/debian12/ on Debian 12), or
# build/fresh-debian13/ (build/fresh-debian12/) for a fresh one, emptied first; so builds of
# different releases and roots never mix. /proc, /sys and /dev are mounted for the command in a
# mount namespace of its own, which ends with it, so runs from two checkouts at once do not see
# each other's mounts. The root's /tmp is its own folder, as on a machine: a cache folder that a
# script mounts under it (web-build.sh mounts the host's at the same path) stays visible and kept.
# scripts/debian13-root.sh is this script for trixie.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
self=$here/scripts/debian-root.sh

release=${1:-}
case $release in
bookworm) number=12 ;;
trixie) number=13 ;;
*) echo "usage: $0 bookworm|trixie path | run CMD [ARG...] | fresh CMD [ARG...]" >&2; exit 2 ;;
esac
shift
name=debian$number-root

[ "$(id -u)" -eq 0 ] || { echo "$name: needs root (debootstrap and chroot)" >&2; exit 1; }
command -v debootstrap >/dev/null || "$here/scripts/install-deps.sh" debian13

cache=${LOOPDEMO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/loopdemo}
# What debootstrap adds to minbase: enough for apt over https mirrors and for sudo-less scripts.
include=ca-certificates
key=$(printf '%s\n' "$release" "$include" "$(date +%G-W%V)" | sha256sum | cut -c1-12)
# The working root; beside it its pristine copy (.base), the fresh roots' apt archive (.apt)
# and the fresh roots while they run (.fresh.*).
root="$cache/debian$number-$key"
base="$root.base"
archives="$root.apt"

mirror() {
    local m
    m=$(cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources 2>/dev/null |
        grep -oE '^(URIs:|deb) *(\[[^]]*\] *)?https?://[^ ]*/debian/?( |$)' |
        grep -oE 'https?://[^ ]*' | head -n 1 || true)
    echo "${m:-http://deb.debian.org/debian}"
}

umount_all() {
    local r=$1 p
    for p in src/build src tmp dev/pts dev sys proc; do
        mountpoint -q "$r/$p" 2>/dev/null && umount -l "$r/$p"
    done
    return 0
}

# Roots of earlier weeks or package lists (with their copies and archives) are replaced, not
# kept beside the new one.
remove_old_roots() {
    local old
    for old in "$cache/debian$number-"*; do
        [ -d "$old" ] || continue
        case $old in "$root" | "$root".*) continue ;; esac
        umount_all "$old"
        rm -rf --one-file-system "$old"
    done
}

# debootstrap_into DIR: debootstrap's minbase of the release, with the host's mirror for the
# release, its updates and security in the root's own sources.
debootstrap_into() {
    local dir=$1 m
    m=$(mirror)
    echo "$name: making $dir from ${m%/} (debootstrap $release, minbase)" >&2
    local log="$cache/debian$number-debootstrap.log"
    rm -rf --one-file-system "$dir"
    if ! debootstrap --variant=minbase --include="$include" "$release" "$dir" "${m%/}" >"$log" 2>&1; then
        tail -n 30 "$log" >&2
        echo "$name: debootstrap failed (the whole log: $log)" >&2
        exit 1
    fi
    local sec=${m%/}
    sec=${sec%/debian}/debian-security
    cat >"$dir/etc/apt/sources.list" <<EOF
deb ${m%/} $release main
deb ${m%/} $release-updates main
deb $sec $release-security main
EOF
}

# The pristine copy, made once a week; never chrooted into.
make_base() {
    [ -f "$base/.complete" ] && return 0
    mkdir -p "$cache"
    remove_old_roots
    debootstrap_into "$base"
    touch "$base/.complete"
}

make_root() {
    [ -f "$root/.complete" ] && return 0
    make_base
    rm -rf --one-file-system "$root"
    cp -a "$base" "$root"
}

# mount_and_chroot ROOT BUILD CMD...: in the private mount namespace, runs CMD in ROOT, with this
# checkout at /src and BUILD as its build/.
mount_and_chroot() {
    local r=$1 b=$2
    shift 2
    mount -t proc proc "$r/proc"
    mount --rbind /sys "$r/sys"
    mount --rbind /dev "$r/dev"
    mount --bind "$here" "$r/src"
    mount --bind "$b" "$r/src/build"
    # A clean environment, as a fresh machine's root shell has; CI's flags are passed on.
    exec chroot "$r" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
        LANG=C.UTF-8 TERM="${TERM:-dumb}" ${CI:+CI=$CI} ${LOOPDEMO_WERROR:+LOOPDEMO_WERROR=$LOOPDEMO_WERROR} \
        ${LOOPDEMO_JOBS:+LOOPDEMO_JOBS=$LOOPDEMO_JOBS} \
        /bin/sh -c 'cd /src && exec "$@"' sh "$@"
}

run_inside() {
    make_root
    mkdir -p "$root/src" "$here/build/debian$number"
    cp /etc/resolv.conf "$root/etc/resolv.conf" 2>/dev/null || true
    exec unshare --mount --propagation private "$self" "$release" inside "$root" \
        "$here/build/debian$number" "$@"
}

run_fresh() {
    make_base
    local work status=0
    work=$(mktemp -d "$root.fresh.XXXXXX")
    mkdir -p "$work/upper" "$work/work" "$work/root" "$archives"
    rm -rf "$here/build/fresh-debian$number"
    mkdir -p "$here/build/fresh-debian$number"
    unshare --mount --propagation private "$self" "$release" inside-fresh "$work" \
        "$here/build/fresh-debian$number" "$@" || status=$?
    rm -rf --one-file-system "$work"
    return "$status"
}

case "${1:-}" in
path) make_root; echo "$root" ;;
run) shift; [ $# -gt 0 ] || { echo "usage: $0 $release run CMD [ARG...]" >&2; exit 2; }; run_inside "$@" ;;
fresh) shift; [ $# -gt 0 ] || { echo "usage: $0 $release fresh CMD [ARG...]" >&2; exit 2; }; run_fresh "$@" ;;
# In the private mount namespace that run_inside or run_fresh made.
inside) shift; r=$1 b=$2; shift 2; mount_and_chroot "$r" "$b" "$@" ;;
inside-fresh)
    shift
    work=$1 b=$2
    shift 2
    mount -t overlay overlay -o "lowerdir=$base,upperdir=$work/upper,workdir=$work/work" "$work/root"
    mkdir -p "$work/root/src" "$work/root/var/cache/apt/archives"
    mount --bind "$archives" "$work/root/var/cache/apt/archives"
    cp /etc/resolv.conf "$work/root/etc/resolv.conf" 2>/dev/null || true
    mount_and_chroot "$work/root" "$b" "$@"
    ;;
*) echo "usage: $0 $release path | run CMD [ARG...] | fresh CMD [ARG...]" >&2; exit 2 ;;
esac
