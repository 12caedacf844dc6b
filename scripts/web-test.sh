#!/usr/bin/env bash
# Plays the web page that scripts/web-build.sh laid out in build/web/ in headless Chromium: whole
# runs by mouse, by keys alone and by touch (an emulated Android tablet, iPad and phone), the
# window fitted to projectors, laptops and changes of pixel ratio, the zoom keys and full screen,
# clicks and glyphs under a CSS zoom and at fractional pixel ratios, the other windows (the trace
# table, a menu, a tooltip, a saved file) before the input box, the page in another origin's
# frame (keys, scrolling, copy, downloads), what a screen reader gets after real steps (the
# browser's accessibility tree), the trace table sharing the page with the window on a
# projector, a tablet either way up and a phone (keys in the table, Escape, its close button),
# the progress message,
# offline after a first visit, the Russian messages for a page opened from
# the disk or copied in part, what a screen reader gets, and no errors in the page's console.
# The page is served on 127.0.0.1 only; each part gets a fresh browser profile and is driven
# through puppeteer-core, the version pinned in web/package-lock.json (it downloads no browser
# of its own).
#
# Usage: scripts/web-test.sh
#        scripts/web-test.sh --unit DIR TEST...   (what scripts/web-unit-tests.sh runs)
#        scripts/web-test.sh --setup              (only installs the browser and node modules)
#        scripts/web-test.sh --compare ARG...     (web/compare-test.mjs, for scripts/web-compare.sh)
# Settings: LOOPDEMO_CHROMIUM, the browser (default: chromium or chromium-browser on PATH);
# LOOPDEMO_WEB_SHOTS, where the screenshots go (default build/web-shots/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

scripts/install-deps.sh web-test

page=$root/build/web
case "${1:-}" in
--unit | --setup | --compare) ;;
*) [ -f "$page/index.html" ] && [ -f "$page/loopdemo.wasm" ] ||
    { echo "web-test: no page in $page; run scripts/web-build.sh first" >&2; exit 1; } ;;
esac

if [ -z "${LOOPDEMO_CHROMIUM:-}" ]; then
    for candidate in chromium chromium-browser; do
        LOOPDEMO_CHROMIUM=$(command -v "$candidate" || true)
        [ -n "$LOOPDEMO_CHROMIUM" ] && break
    done
fi
[ -n "${LOOPDEMO_CHROMIUM:-}" ] ||
    { echo "web-test: no Chromium found; set LOOPDEMO_CHROMIUM" >&2; exit 1; }
export LOOPDEMO_CHROMIUM

# The test's own node modules, exactly as locked; installed again only when the lock changes.
if ! cmp -s web/package-lock.json web/node_modules/.installed-from-lock 2>/dev/null; then
    (cd web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error &&
        cp package-lock.json node_modules/.installed-from-lock)
fi

[ "${1:-}" = --setup ] && exit 0
if [ "${1:-}" = --unit ]; then
    shift
    exec node web/unit-tests.mjs "$@"
fi
if [ "${1:-}" = --compare ]; then
    shift
    exec node web/compare-test.mjs "$@"
fi

shots=${LOOPDEMO_WEB_SHOTS:-$root/build/web-shots}
rm -rf "$shots"
# Each part in a browser of its own; every part runs, and the run fails if any part did.
status=0
for part in smoke fit scale load windows-before-box frame reader controls share; do
    echo "# web-test: $part"
    node "web/$part-test.mjs" "$page" "$shots" || status=1
done
exit $status
