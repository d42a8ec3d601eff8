#!/usr/bin/env bash
# Screenshot of the question before unsaved changes are left, for the README,
# taken as a user would reach it: the program runs with the virtual mouse
# (--demo) under a private virtual X server (no tray there, so the close
# button quits) and xdotool clicks. Nothing is saved: Cancel closes the
# question and the program is ended by SIGTERM, which never asks.
#   tests/scene/shoot_prompt.sh [English|ChineseSimplified] [output folder]
# Writes unsaved-prompt-en.png or unsaved-prompt-zh.png (the whole window)
# and prints its path. QM_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/page_shots.sh "$@"
start_demo_in_language

# An unsaved edit: eight DPI stages in use (Save turns red).
click 965 74
click 955 266
# The close button (title bar x 984, y 16, 16 x 16): the question comes up.
click 992 24
case "$language" in
  English) shot unsaved-prompt-en.png ;;
  *) shot unsaved-prompt-zh.png ;;
esac
# Cancel (the right-most button of the box, centred in the window).
click 669 350
stop_program
