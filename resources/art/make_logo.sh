#!/usr/bin/env bash
# Draws the tray icon modules/img/logo.ico: a mouse seen from above (body,
# button split, wheel) in the scene's orange on a transparent background, at 16, 32 and
# 48 pixels, and the 256-pixel application icon dist/org.quilla.MouseConfig.png. Needs ImageMagick 6 (Debian's /usr/bin/convert).
set -euo pipefail
cd "$(dirname "$0")/../.."
CONVERT=${CONVERT:-/usr/bin/convert}
out=modules/img/logo.ico
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Master drawing at 256 px; each size is scaled from it.
"$CONVERT" -size 256x256 xc:none \
  -fill '#cf3e00' -stroke '#1a1a1a' -strokewidth 10 \
  -draw 'roundrectangle 58,18 198,238 70,70' \
  -stroke '#ffe2d6' -strokewidth 8 \
  -draw 'line 128,26 128,112' -draw 'line 64,112 192,112' \
  -fill '#ffe2d6' -stroke none \
  -draw 'roundrectangle 116,46 140,92 12,12' \
  "$tmp/master.png"

for size in 16 32 48; do
  "$CONVERT" "$tmp/master.png" -resize ${size}x${size} "$tmp/logo-$size.png"
done
"$CONVERT" "$tmp/logo-16.png" "$tmp/logo-32.png" "$tmp/logo-48.png" "$out"
cp "$tmp/master.png" dist/org.quilla.MouseConfig.png
echo "$out"
