# shellcheck shell=bash
# Sourced by scripts/run and the page screenshot scripts: a private virtual X
# server, and the program ($exe, set by the caller) started on it and ended.
# Messages start with $me (default: the script's name). Everything started
# here is ended, the steps given to at_exit are run and the work folder is
# removed when the shell exits; QM_SHOT_LOG names a file that then keeps the
# program's last output.

me=${me:-$(basename "$0")}
work=$(mktemp -d)
pids=()
exit_steps=()

cleanup() {
  local p step
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  for step in "${exit_steps[@]}"; do "$step" || true; done
  if [ -n "${QM_SHOT_LOG:-}" ] && [ -f "$work/out.log" ]; then cp "$work/out.log" "$QM_SHOT_LOG" || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# at_exit FUNCTION: run when the shell exits, after the processes have ended.
at_exit() { exit_steps+=("$1"); }

# Starts Xvfb (1280 x 800) on a display number it picks itself; exports DISPLAY.
start_virtual_display() {
  Xvfb -displayfd 1 -noreset -screen 0 1280x800x24 -nolisten tcp >"$work/display" 2>"$work/xvfb.log" &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  if [ ! -s "$work/display" ]; then
    echo "$me: the virtual X server did not start" >&2
    cat "$work/xvfb.log" >&2
    return 1
  fi
  DISPLAY=":$(head -n 1 "$work/display")"
  export DISPLAY
}

# use_runtime_dir FOLDER: exports XDG_RUNTIME_DIR as FOLDER, created with
# mode 700 ("$work/runtime" for a private one).
use_runtime_dir() {
  export XDG_RUNTIME_DIR=$1
  mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
}

# shellcheck disable=SC2154 # exe comes from the caller
# start_program ARGUMENT...: starts $exe with its output in $work/out.log
# (pid in $app), waits at most 15 s for its first frame and then $settle
# seconds (default 2.5). Fails, showing the output, when no frame came or the
# program ended.
start_program() {
  : >"$work/out.log"
  "$exe" "$@" >"$work/out.log" 2>&1 &
  app=$!
  pids=("$app" "${pids[@]}")
  local frame=0
  for _ in $(seq 150); do
    if grep -q "first frame:" "$work/out.log"; then frame=1; break; fi
    kill -0 "$app" 2>/dev/null || break
    sleep 0.1
  done
  if [ "$frame" -ne 1 ]; then
    echo "$me: the program showed no frame" >&2
    cat "$work/out.log" >&2
    return 1
  fi
  sleep "${settle:-2.5}"
  if ! kill -0 "$app" 2>/dev/null; then
    echo "$me: the program ended early" >&2
    cat "$work/out.log" >&2
    return 1
  fi
}

# Ends the program with SIGTERM and waits for it; its exit code goes to
# $program_exit.
# shellcheck disable=SC2034 # program_exit is read by the caller
stop_program() {
  kill -TERM "$app"
  local code=0
  wait "$app" || code=$?
  program_exit=$code
  local p kept=()
  for p in "${pids[@]}"; do [ "$p" = "$app" ] || kept+=("$p"); done
  pids=("${kept[@]}")
}
