#!/usr/bin/env bash
# Screenshots of the window's device states for the README, in both
# languages, taken as a user meets them: the program runs with the virtual
# mouse (--demo) under a private virtual X server; a profile is chosen in
# the title bar's drop-down and shot while it uploads, then the virtual mouse
# is pulled out through the demo's control pipe.
#   tests/scene/shoot_states.sh [output folder]
# Writes progress-en.png, progress-zh.png, disconnected-en.png and
# disconnected-zh.png (the whole window). The demo folder gets a second
# profile for the switch; its name list is put back afterwards.
# QM_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
out=${1:-docs}
source scripts/lib/page_shots.sh English "$out"

names="$top/$BUILD/demo-553/modules/setting/name.bin"
start_program --demo
stop_program
cp "$names" "$work/name.bin"
restore_names() { cp "$work/name.bin" "$names"; }
at_exit restore_names
sed -i 's/^profileName=.*/profileName=Standard0, Game1/' "$names"

for pair in English:en ChineseSimplified:zh; do
  language=${pair%%:*}
  short=${pair##*:}
  # Each shot starts on the first profile.
  sed -i 's/^profileNo=.*/profileNo=0/' "$config"
  start_demo_in_language
  # The profile drop-down of the title bar, then its second row.
  click "${QM_PROFILE_X:-832}" "${QM_PROFILE_Y:-24}"
  click "${QM_PROFILE_X:-832}" "${QM_PROFILE_ROW2_Y:-71}"
  sleep "${QM_PROGRESS_DELAY:-0.2}"
  shot "progress-$short.png"
  # Back on the first profile once the upload is done, then pulled out.
  sleep 12
  echo unplug >"$XDG_RUNTIME_DIR/quilla-mouse-demo"
  sleep 1.5
  shot "disconnected-$short.png"
  stop_program
done
