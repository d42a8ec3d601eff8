#!/usr/bin/env bash
# Draws the tray icon modules/img/logo.ico: a mouse seen from above (body,
# button split, wheel) in teal on a transparent background, at 16, 32 and
# 48 pixels. Needs ImageMagick 6 (Debian's /usr/bin/convert).
set -euo pipefail
cd "$(dirname "$0")/../.."
CONVERT=${CONVERT:-/usr/bin/convert}
out=modules/img/logo.ico
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Master drawing at 256 px; each size is scaled from it.
"$CONVERT" -size 256x256 xc:none \
  -fill '#0f766e' -stroke '#042f2e' -strokewidth 10 \
  -draw 'roundrectangle 58,18 198,238 70,70' \
  -stroke '#ccfbf1' -strokewidth 8 \
  -draw 'line 128,26 128,112' -draw 'line 64,112 192,112' \
  -fill '#ccfbf1' -stroke none \
  -draw 'roundrectangle 116,46 140,92 12,12' \
  "$tmp/master.png"

for size in 16 32 48; do
  "$CONVERT" "$tmp/master.png" -resize ${size}x${size} "$tmp/logo-$size.png"
done
"$CONVERT" "$tmp/logo-16.png" "$tmp/logo-32.png" "$tmp/logo-48.png" "$out"
echo "$out"
