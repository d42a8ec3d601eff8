#!/usr/bin/env bash
# Whole-window screenshots (1024 x 640) of the lists and panels whose look
# the scene test tst_scene_keys checks, taken as a user would reach them:
# the program runs with the virtual mouse (--demo) under a private virtual X
# server and xdotool points, clicks and types.
#   tests/scene/shoot_keys.sh [English|ChineseSimplified] [output folder]
# Writes, with -en or -zh after the name: profile-list-open (a long and a
# Chinese profile name, the pointer on one row), dpi-eight-stages,
# lighting-wave and macro-actions (presses and releases). Nothing is saved.
# QM_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/page_shots.sh "$@"
case "$language" in ChineseSimplified) tag=zh ;; *) tag=en ;; esac

# The demo data folder beside the executable starts afresh, with two more
# profiles of long names.
rm -rf "${top:?}/$BUILD/demo-553"
start_demo_in_language
stop_program
names="$(dirname "$config")/name.bin"
sed -i 's/^profileName=.*/profileName=Standard0, Tournament settings for the evening league1, 我的超长游戏配置文件名称第二套方案2/' "$names"
start_program --demo

# The profile drop-down (x 920 - 16 - 144, y 16 + 4), the pointer on the
# long name; Escape closes it.
click $((920 - 160 + 72)) 30
xdotool mousemove $((920 - 160 + 40)) $((28 + 24 + 12))
shot "profile-list-open-$tag.png"
xdotool key Escape
sleep 0.3

# DPI page (x 768, y 56): eight stages in use.
click 965 74
click 955 266
xdotool mousemove 600 630
shot "dpi-eight-stages-$tag.png"

# Lighting page (x 768, y 344): Wave, the sixth effect.
click 940 368
click 930 $((344 + 6 + 24 + 5 * 24 + 12))
xdotool mousemove 600 630
shot "lighting-wave-$tag.png"

# The macro editor: a new macro recorded from the keyboard.
list_h=$((40 + 24 * 8 + 2 * 7 + 8))
editor_y=$((88 + list_h + 8))
click 140 $((editor_y + 40 + 12))
click $((192 + 1 + 16 + 42)) $((96 + 40 + 356 + 12))   # New
click $((192 + 1 + 212 + 60)) $((96 + 40 + 356 + 12))  # Start Record
for k in q m; do xdotool key --delay 120 "$k"; done
click $((192 + 1 + 212 + 60)) $((96 + 40 + 356 + 12))  # Stop Record
xdotool mousemove 600 630
shot "macro-actions-$tag.png"

stop_program
