#!/usr/bin/env bash
# Writes what is made from the installed PNGs in packaging/icons/hicolor: the window icon's raw
# pixels (src/icon/loopdemo-SIZE.rgba: RGBA, 8 bits a channel, rows top to bottom), and the
# Windows icon packaging/windows/loopdemo.ico with the 16, 24, 32, 48, 64 and 256 pixel
# pictures as its frames. Run it after changing those pictures; tst_icon checks that the window's
# agree. The 16 pixel picture is drawn for 16 pixels, pixel by pixel (packaging/icons/draw-16.py,
# run with --png to write it), since the large icon's digits are a smear at that size.
# Needs ImageMagick and Python 3.
set -euo pipefail
cd "$(dirname "$0")/.."
icons=packaging/icons/hicolor
if [ "${1:-}" = --png ]; then
    raw=$(mktemp)
    python3 packaging/icons/draw-16.py "$raw"
    convert -size 16x16 -depth 8 "RGBA:$raw" -strip "PNG32:$icons/16x16/apps/loopdemo.png"
    rm -f "$raw"
fi
for size in 16 32 64; do
    convert "$icons/${size}x${size}/apps/loopdemo.png" -depth 8 "RGBA:src/icon/loopdemo-$size.rgba"
done
frames=()
for size in 16 24 32 48 64; do
    frames+=("$icons/${size}x${size}/apps/loopdemo.png")
done
small=$(mktemp --suffix=.ico)
convert "${frames[@]}" "$small"
python3 packaging/icons/make-ico.py "$small" "$icons/256x256/apps/loopdemo.png" packaging/windows/loopdemo.ico
rm -f "$small"
