#!/usr/bin/env bash
# Screenshots of the button and editor pages for the README, taken as a user
# would reach them: the program runs with the virtual mouse (--demo) under a
# private virtual X server and xdotool points, clicks and types.
#   tests/pages_buttons_macros/shoot_pages.sh [English|ChineseSimplified] [output folder]
# Writes buttons.png, assignment.png, macro-editor.png, gun-editor.png and
# macro-action-menu-en.png (-zh for Chinese) and prints their paths.
# QM_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/page_shots.sh "$@"

# The demo data folder beside the executable starts afresh.
rm -rf "${top:?}/$BUILD/demo-553"
start_demo_in_language
keyCount=$(sed -n 's/^keyCount=//p' "$config" | head -n 1)
keyCount=${keyCount:-8}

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
# Its action menu on the third action (move, duplicate), the whole window.
xdotool mousemove $((192 + 1 + 212 + 100)) $((96 + 40 + 36 + 2 * 24 + 12)); sleep 0.15; xdotool click 3
shot "macro-action-menu-$lang_tag.png"
click $((192 + 1 + 212 + 40)) $((96 + 40 + 12))   # away from the menu
click $((192 + 640 - 22)) $((96 + 20))

# The gun editor.
click 140 $((editor_y + 40 + 24 + 2 + 1 + 2 + 12))
click $((192 + 1 + 16 + 130)) $((96 + 40 + 12 + 3 * 64 + 30))   # fourth gun
shot gun-editor.png
click $((192 + 640 - 22)) $((96 + 20))

stop_program
