#!/usr/bin/env bash
# Screenshots of the DPI, lighting and system settings pages for the README,
# taken as a user would reach them: the program runs with the virtual mouse
# (--demo) under a private virtual X server and xdotool points and clicks.
# Nothing is saved: the demo profile keeps its values.
#   tests/pages_settings/shoot_pages.sh [English|ChineseSimplified] [output folder]
# Writes dpi.png, lighting.png and system-settings.png (each the page with a
# small margin) and dpi-typed-en.png (-zh for Chinese), the whole window.
# QM_BUILD_DIR names the build folder (default build).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/page_shots.sh "$@"
start_demo_in_language

# DPI page (x 768, y 56, 232 x 280): eight stages in use.
click 965 74
click 955 266
shot dpi.png 760 48 248 296
# Stage 2's value typed (1234, kept as 1250), the whole window.
click 816 105
xdotool key ctrl+a; xdotool type --delay 80 1234; xdotool key Return
shot "dpi-typed-$lang_tag.png"

# Lighting page (x 768, y 344): YO-YO, both sliders; brightness at 75 %,
# colour 4 picked on the hue bar.
click 940 368
click 930 602
click 926 451
click 868 513
click 905 545
shot lighting.png 760 336 248 272

# System settings page (416 x 372, centred at 304, 134).
click 140 519
shot system-settings.png 296 126 432 388
