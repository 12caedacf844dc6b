#!/usr/bin/env bash
# Writes the window icon's raw pixels (src/icon/loopdemo-SIZE.rgba: RGBA, 8 bits a channel,
# rows top to bottom) from the installed PNGs in packaging/icons/hicolor. Run it after changing
# those pictures; tst_appsetup checks that the two agree. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")/.."
for size in 32 64; do
    convert "packaging/icons/hicolor/${size}x${size}/apps/loopdemo.png" -depth 8 \
        "RGBA:src/icon/loopdemo-$size.rgba"
done
