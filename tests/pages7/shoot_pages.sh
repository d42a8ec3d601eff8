#!/usr/bin/env bash
# Screenshots of the DPI, lighting and system settings pages for the README,
# taken as a user would reach them: the program runs with the virtual mouse
# (--demo) under a private virtual X server and xdotool points and clicks.
# Nothing is saved: the demo profile keeps its values.
#   tests/pages7/shoot_pages.sh [English|ChineseSimplified] [output folder]
# Writes dpi.png, lighting.png and system-settings.png (each the page with a
# small margin). QM_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
top=$PWD
BUILD=${QM_BUILD_DIR:-build}
language=${1:-English}
out=${2:-docs}
exe="$top/$BUILD/quilla-mouse"
[ -x "$exe" ] || { echo "shoot_pages: build $BUILD first" >&2; exit 1; }
mkdir -p "$out"

work=$(mktemp -d)
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 1 -noreset -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# Pointer settings applied by the page stay in memory.
export GSETTINGS_BACKEND=memory

start() {
  : >"$work/out.log"
  "$exe" --demo >"$work/out.log" 2>&1 &
  app=$!
  pids=("$app" "${pids[@]}")
  for _ in $(seq 150); do
    grep -q "first frame:" "$work/out.log" && break
    sleep 0.1
  done
  sleep 2.5
}

# The demo folder is seeded on the first start; set its language, restart.
start
kill -TERM "$app"; wait "$app" || true
config="$top/$BUILD/demo-553/modules/setting/apConfig.bin"
[ -f "$config" ] || { echo "shoot_pages: no demo data folder" >&2; cat "$work/out.log" >&2; exit 1; }
cp "$top/$BUILD/modules/i18n/"*.ini "$(dirname "$config")/../i18n/"
original=$(sed -n 's/^language=//p' "$config" | head -n 1)
trap 'sed -i "s/^language=.*/language=${original:-ChineseSimplified}/" "$config"; cleanup' EXIT
sed -i "s/^language=.*/language=$language/" "$config"
start

# shot <file> <x> <y> <width> <height>: that part of the window.
shot() {
  sleep 0.8
  import -display "$DISPLAY" -window root -crop "${4}x${5}+${2}+${3}" +repage "$out/$1"
  echo "$out/$1"
}
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.4; }

# DPI page (x 768, y 56, 232 x 280): eight stages in use.
click 965 74
click 955 266
shot dpi.png 760 48 248 296

# Lighting page (x 768, y 344): YO-YO, both sliders; brightness at 75 %,
# colour 4 picked on the hue bar.
click 940 368
click 930 602
click 926 451
click 868 513
click 905 545
shot lighting.png 760 336 248 272

# System settings page (416 x 312, centred).
click 140 519
shot system-settings.png 296 156 432 328
