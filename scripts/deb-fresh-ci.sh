#!/usr/bin/env bash
# CI's proof that the README's package commands work on a fresh machine: on a fresh Debian 12
# and a fresh Debian 13 (debootstrap's minbase and nothing else, thrown away after;
# scripts/debian-root.sh fresh), as root there: scripts/build-deb.sh, which installs what it
# needs itself, then `apt-get install ./build/deb/loopdemo_*.deb`, then the installed program
# checked and removed (scripts/deb-install-test.sh). Each step's time is printed.
# Usage: scripts/deb-fresh-ci.sh [bookworm|trixie...]     (as root; default both)
set -euo pipefail
cd "$(dirname "$0")/.."
releases=("$@")
[ ${#releases[@]} -gt 0 ] || releases=(bookworm trixie)
for release in "${releases[@]}"; do
    start=$SECONDS
    echo "deb-fresh-ci: the package commands on a fresh $release"
    scripts/debian-root.sh "$release" fresh sh -c '
        set -e
        scripts/build-deb.sh
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ./build/deb/loopdemo_*.deb >/dev/null
        echo "PASS  apt-get install ./build/deb/loopdemo_*.deb on a fresh $(. /etc/os-release && echo "$PRETTY_NAME")"
        scripts/deb-install-test.sh build/deb/loopdemo_*.deb'
    echo "deb-fresh-ci: the package commands on a fresh $release: $((SECONDS - start)) s"
done
