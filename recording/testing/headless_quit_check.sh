#!/usr/bin/env bash
# A take in progress when the app is told to quit is saved before it exits: headless through the
# script's quit two seconds into a take, and in the window (under Xvfb) through SIGTERM two
# seconds after a click on the record button. Each time a second, headless run must list the
# take, and its WAV must open with sox and last about two seconds.
#
#   recording/testing/headless_quit_check.sh [BUILD_DIR]    (default: build)
set -euo pipefail

build=${1:-build}
pianino=$(realpath "$build/app/pianino")
[[ -x $pianino ]] || { echo "build the pianino and sample_banks targets in $build first" >&2; exit 2; }
command -v sox >/dev/null || { echo "install sox" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The take in data folder $1 is listed by a later run and lasts $2..$3 seconds.
expect_take() {
  printf 'frames 5\ndump parenlRecList\nsettings\n' >"$work/list"
  "$pianino" --headless --fast --scene 1 --data-dir "$1" --script "$work/list" >"$work/listed" 2>&1 ||
    { cat "$work/listed" >&2; fail "the app did not list the recordings"; }
  local path
  path=$(grep -o '"pathRec_[0-9]*":"[^"]*"' "$work/listed" | cut -d'"' -f4) || true
  [[ -n $path && -f $path ]] || { cat "$work/listed" >&2; fail "no saved take in $1"; }
  grep -q '/parenlRecList/record_[0-9]*"' "$work/listed" || fail "the take is not listed"
  local seconds
  seconds=$(soxi -D "$path") || fail "sox cannot read $path"
  awk -v s="$seconds" -v low="$2" -v high="$3" 'BEGIN { exit !(s >= low && s <= high) }' ||
    fail "the take lasts $seconds s, not $2 to $3"
  echo "saved: $path ($seconds s)"
}

echo "== headless: quit two seconds into a take"
printf 'frames 5\nclick btn_record\nwait 2\nquit\n' >"$work/quit"
"$pianino" --headless --fast --scene 1 --data-dir "$work/headless" --script "$work/quit" >"$work/log" 2>&1 ||
  { cat "$work/log" >&2; fail "the app did not run the script"; }
expect_take "$work/headless" 1.95 2.05

echo "== window: SIGTERM two seconds into a take"
command -v xvfb-run >/dev/null && command -v xdotool >/dev/null ||
  { echo "install xvfb and xdotool" >&2; exit 2; }
# Where the record button's centre is on a 1920x1080 screen, from the headless dump.
printf 'frames 5\ndump btn_record\n' >"$work/where"
"$pianino" --headless --fast --scene 1 --data-dir "$work/probe" --script "$work/where" >"$work/button" 2>&1
read -r x y < <(grep -o '"rect":{[^}]*}' "$work/button" | head -1 |
  sed 's/[^0-9.,-]//g' | awk -F, '{ printf "%d %d\n", $3 + $2 / 2, $4 + $1 / 2 }')  # h,w,x,y
[[ -n ${x:-} ]] || { cat "$work/button" >&2; fail "no rectangle for btn_record"; }
export PIANINO_BIN=$pianino DATA=$work/window X=$x Y=$y
# The window needs the X display that xvfb-run makes, whatever video driver the caller chose. A
# window loads the system's X and D-Bus libraries, whose allocations live until the process ends:
# the leak checker of a sanitizer build is off for this run alone.
ASAN_OPTIONS="${ASAN_OPTIONS:-}:detect_leaks=0" env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
  "$PIANINO_BIN" --scene 1 --data-dir "$DATA" >"$DATA.log" 2>&1 &
  app=$!
  # A loaded machine may take a while to show the window: click once it is there.
  timeout 30 xdotool search --sync --onlyvisible --name Pianino >/dev/null
  sleep 1
  xdotool mousemove "$X" "$Y" click 1
  sleep 2
  kill -TERM "$app"
  wait "$app"' || { cat "$work/window.log" >&2; fail "the window did not exit cleanly on SIGTERM"; }
expect_take "$work/window" 1.5 3.0
echo "PASS"
