#!/usr/bin/env bash
# The Debian 13 (trixie) root, for building and testing on the current stable release from a
# Debian 12 machine: scripts/debian-root.sh for trixie (its usage: path, run CMD, fresh CMD).
# The root holds only what debootstrap's minbase brings and what the project's own
# scripts/install-deps.sh installs inside it; `fresh` runs a command on minbase alone.
exec "$(dirname "$0")/debian-root.sh" trixie "$@"
