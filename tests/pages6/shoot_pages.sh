#!/usr/bin/env bash
# Screenshots of the button and editor pages for the README, taken as a user
# would reach them: the program runs with the virtual mouse (--demo) under a
# private virtual X server and xdotool points, clicks and types.
#   tests/pages6/shoot_pages.sh [English|ChineseSimplified] [output folder]
# Writes buttons.png, assignment.png, macro-editor.png and gun-editor.png.
# QM_BUILD_DIR names the build folder (default build).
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
[ -n "${QM_SHOT_LOG:-}" ] && trap 'cp "$work/out.log" "$QM_SHOT_LOG"; cleanup' EXIT

Xvfb -displayfd 1 -noreset -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n 1 "$work/display")"
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# The demo data folder beside the executable starts afresh.
rm -rf "${top:?}/$BUILD/demo-553"

start() {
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
sed -i "s/^language=.*/language=$language/" "$config"
keyCount=$(sed -n 's/^keyCount=//p' "$config" | head -n 1)
keyCount=${keyCount:-8}
start

shot() { sleep "${2:-0.6}"; import -display "$DISPLAY" -window root -crop 1024x640+0+0 +repage "$out/$1"; }
click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.3; }

# Button list rows: x 24 + 8, y 88 + 40 + 26 per row; the editor box follows.
row_y() { echo $((88 + 40 + 26 * $1 + 12)); }
list_h=$((40 + 24 * keyCount + 2 * (keyCount - 1) + 8))
editor_y=$((88 + list_h + 8))

# The mouse picture with the third button pointed at in the list.
xdotool mousemove 140 "$(row_y 2)"
shot buttons.png

# The assignment page of button 4.
click 140 "$(row_y 3)"
shot assignment.png
click $((232 + 560 - 22)) $((100 + 20))   # close mark

# The macro editor: a new macro, recorded from the keyboard with delays.
click 140 $((editor_y + 40 + 12))
click $((192 + 1 + 16 + 42)) $((96 + 40 + 356 + 12))   # New
click $((192 + 1 + 212 + 124 + 20)) $((96 + 40 + 356 + 12))   # delay box
click $((192 + 1 + 212 + 60)) $((96 + 40 + 356 + 12))  # Start Record
for k in h e l l o; do xdotool key --delay 120 "$k"; done
xdotool key --delay 150 ctrl+s
click $((192 + 1 + 212 + 60)) $((96 + 40 + 356 + 12))  # Stop Record
xdotool mousemove $((192 + 1 + 212 + 100)) $((96 + 40 + 36 + 3 * 24 + 12))
shot macro-editor.png
click $((192 + 640 - 22)) $((96 + 20))

# The gun editor.
click 140 $((editor_y + 40 + 24 + 2 + 1 + 2 + 12))
click $((192 + 1 + 16 + 130)) $((96 + 40 + 12 + 3 * 64 + 30))   # fourth gun
shot gun-editor.png
click $((192 + 640 - 22)) $((96 + 20))

kill -TERM "$app"; wait "$app" || true
pids=("${pids[@]:1}")
ls "$out"/buttons.png "$out"/assignment.png "$out"/macro-editor.png "$out"/gun-editor.png
