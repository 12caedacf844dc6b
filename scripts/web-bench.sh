#!/usr/bin/env bash
# The web page's benchmark: the time to its first painted window in headless Chromium, cold
# cache, on the loopback interface and on a Fast 3G profile (web/first-paint.mjs), and the
# page's size raw and compressed. Not part of CI; the figures are in docs/browser.md.
#
# Usage: scripts/web-bench.sh [PAGE_DIR [STARTS]]   (default: build/web, 5 starts)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
page=$(cd "${1:-build/web}" && pwd)
scripts/web-test.sh --setup
export LOOPDEMO_CHROMIUM=${LOOPDEMO_CHROMIUM:-$(command -v chromium || command -v chromium-browser)}
# A file's compressed size: its precompressed copy where the page has one.
packed() { # FILE SUFFIX COMMAND...
    local file=$1 suffix=$2
    shift 2
    if [ -f "$file$suffix" ]; then stat -c %s "$file$suffix"; else "$@" <"$file" | wc -c; fi
}
total=0 gz=0 br=0
for f in $(cd "$page" && find . -type f ! -name '*.gz' ! -name '*.br' | sort); do
    total=$((total + $(stat -c %s "$page/$f")))
    gz=$((gz + $(packed "$page/$f" .gz gzip -9n)))
    br=$((br + $(packed "$page/$f" .br brotli -q 11 -c)))
done
echo "page size: $total bytes raw, $gz with gzip -9, $br with brotli -q 11"
node web/first-paint.mjs "$page" "${2:-5}"
