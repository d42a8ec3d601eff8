# shellcheck shell=bash
# Sourced, from the top of the tree, by the page screenshot scripts
# (tests/pages*/shoot_pages.sh [English|ChineseSimplified] [output folder]):
# the program with the virtual mouse (--demo) on a private virtual X server,
# its demo data folder in the language asked for, and shot and click for
# reaching the pages as a user would. QM_BUILD_DIR names the build folder
# (default build).

top=$PWD
BUILD=${QM_BUILD_DIR:-build}
language=${1:-English}
out=${2:-docs}
# Suffix of the pictures kept for both languages.
case $language in ChineseSimplified) lang_tag=zh ;; *) lang_tag=en ;; esac
me=shoot_pages
exe="$top/$BUILD/quilla-mouse"
[ -x "$exe" ] || { echo "shoot_pages: build $BUILD first" >&2; exit 1; }
mkdir -p "$out"

source "$top/scripts/lib/virtual_display.sh"
start_virtual_display
use_runtime_dir "$work/runtime"
# Pointer settings applied by a page stay in memory.
export GSETTINGS_BACKEND=memory

config="$top/$BUILD/demo-553/modules/setting/apConfig.bin"

restore_demo_language() {
  if [ -n "${original_language:-}" ]; then
    sed -i "s/^language=.*/language=$original_language/" "$config"
  else
    sed -i '/^language=/d' "$config"
  fi
}

# The demo folder is seeded on the first start; it gets the current language
# files and the language asked for (put back at exit), and the program starts
# again.
start_demo_in_language() {
  start_program --demo
  stop_program
  [ -f "$config" ] || { echo "shoot_pages: no demo data folder" >&2; cat "$work/out.log" >&2; exit 1; }
  cp "$top/$BUILD/modules/i18n/"*.ini "$(dirname "$config")/../i18n/"
  original_language=$(sed -n 's/^language=//p' "$config" | head -n 1)
  at_exit restore_demo_language
  sed -i "s/^language=.*/language=$language/" "$config"
  start_program --demo
}

# shot FILE [X Y WIDTH HEIGHT]: that part of the screen (default the whole
# window, 1024 x 640 at the top left) into the output folder; prints its path.
shot() {
  sleep 0.8
  import -display "$DISPLAY" -window root -crop "${4:-1024}x${5:-640}+${2:-0}+${3:-0}" +repage "$out/$1"
  echo "$out/$1"
}

click() { xdotool mousemove "$1" "$2"; sleep 0.15; xdotool click 1; sleep 0.4; }
