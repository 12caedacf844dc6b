#!/usr/bin/env bash
# CI's part on Debian 13 (trixie), the current stable release, from a Debian 12 machine, in the
# root that scripts/debian13-root.sh makes and keeps: the project's own install script and the
# whole suite (./test.sh), the Debian package built and checked there (scripts/build-deb.sh),
# and the package built here on Debian 12 installed and run there, as a user who upgraded gets
# it. Each step's time is printed. Run after scripts/build-deb.sh, as root.
# Usage: scripts/debian13-ci.sh
set -euo pipefail
cd "$(dirname "$0")/.."
shopt -s nullglob
debs=(build/deb/loopdemo_*.deb)
shopt -u nullglob
((${#debs[@]} == 1)) || { echo "debian13-ci: run scripts/build-deb.sh first, for the Debian 12 package" >&2; exit 1; }
# Inside the root, build/ is build/debian13/.
mkdir -p build/debian13/from-debian12
cp "${debs[0]}" build/debian13/from-debian12/

step() {
    local what=$1 start=$SECONDS
    shift
    echo "debian13-ci: $what"
    scripts/debian13-root.sh run "$@"
    echo "debian13-ci: $what: $((SECONDS - start)) s"
}
step "the root" true
step "the whole suite" ./test.sh
step "the package, built and checked" scripts/build-deb.sh
step "the Debian 12 package, installed and run" \
    scripts/deb-install-test.sh "build/from-debian12/$(basename "${debs[0]}")"
