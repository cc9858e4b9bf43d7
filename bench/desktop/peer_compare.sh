#!/bin/bash
# Our window beside a peer program's, measured the same way from outside in one run, under one
# Xvfb at 1920x1080, both pinned to the same cores and taking turns:
#   - window mapped / first drawn content after exec (desktop_first_picture), median of RUNS;
#   - idle CPU seconds per wall second over IDLE_SECONDS, once settled;
#   - CPU per key press and release: PRESSES presses of the computer key Z (a note in both),
#     20 ms down and 20 ms up, through the X server's test extension; the process's CPU over
#     the presses (the waits between them included) divided by PRESSES.
#
#   bench/desktop/peer_compare.sh BUILD [BUILD...]
#
# Each BUILD is a build folder of ours (a label=folder pair names it in the table: before=/tmp/b).
# PEER is the peer's command (default vmpk), CORES the cores (default 2,3), LOAD=1 runs a busy
# loop on each of those cores meanwhile (stress-ng). Needs xvfb, xdotool, and the peer installed.
set -euo pipefail

CORES=${CORES:-2,3}
RUNS=${RUNS:-5}
IDLE_SECONDS=${IDLE_SECONDS:-20}
PRESSES=${PRESSES:-100}
PEER=${PEER:-vmpk}
SETTLE=${SETTLE:-3}
[ $# -ge 1 ] || { echo "usage: $0 BUILD [BUILD...]" >&2; exit 2; }

work=$(mktemp -d)
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
load=
cleanup() {
  [ -n "$load" ] && kill "$load" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export DISPLAY=$display
sleep 1
if [ "${LOAD:-0}" = 1 ]; then
  cpus=$(( $(echo "$CORES" | tr ',' '\n' | wc -l) ))
  stress-ng --cpu "$cpus" --taskset "$CORES" --quiet &
  load=$!
fi

labels=() commands=()
for build in "$@"; do
  label=${build%%=*}; folder=${build#*=}
  [ "$label" = "$build" ] && label=$(basename "$(dirname "$(realpath "$folder")")")
  labels+=("$label"); commands+=("$(realpath "$folder")/app/pianino")
done
labels+=("$PEER"); commands+=("$PEER")
# The display's timer and the configuration come from the last build (the newest, by custom).
last=$(realpath "${!##*=}")
picture=$last/bench/desktop/desktop_first_picture
appData=$last/testing/loopback_app_data

# A data folder whose privacy policy is accepted, so that no window covers the keys.
"${commands[0]}" --headless --frames 2 --script - --data-dir "$work/accepted" \
  --app-data "$appData" >/dev/null 2>&1 <<<'click PolicyWindow/panel/AcceptButton'

# The program's command line: ours with a fresh copy of that folder.
launch() {
  local i=$1
  if [ "${labels[$i]}" = "$PEER" ]; then
    echo "${commands[$i]}"
  else
    rm -rf "$work/data"; cp -r "$work/accepted" "$work/data"
    echo "${commands[$i]} --data-dir $work/data --app-data $appData"
  fi
}
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
ticks=$(getconf CLK_TCK)

declare -A mapped drawn idle press
for run in $(seq "$RUNS"); do
  for i in "${!labels[@]}"; do
    # shellcheck disable=SC2046
    line=$(taskset -c "$CORES" "$picture" $(launch "$i") 2>/dev/null | grep 'window mapped' || true)
    mapped[$i]+="$(echo "$line" | awk '{print $3}') "
    drawn[$i]+="$(echo "$line" | awk '{print $8}') "
    sleep 0.3
  done
done

for i in "${!labels[@]}"; do
  # shellcheck disable=SC2046
  taskset -c "$CORES" $(launch "$i") >/dev/null 2>&1 &
  pid=$!
  sleep "$SETTLE"
  before=$(cpu_ticks $pid)
  sleep "$IDLE_SECONDS"
  idle[$i]=$(awk -v d=$(( $(cpu_ticks $pid) - before )) -v t="$ticks" -v s="$IDLE_SECONDS" \
    'BEGIN {printf "%.4f", d / t / s}')
  window=$(xdotool search --pid $pid --onlyvisible 2>/dev/null | tail -1)
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
  sleep 0.5
  keys=()
  for _ in $(seq "$PRESSES"); do keys+=(keydown z sleep 0.02 keyup z sleep 0.02); done
  before=$(cpu_ticks $pid)
  xdotool "${keys[@]}"
  press[$i]=$(awk -v d=$(( $(cpu_ticks $pid) - before )) -v t="$ticks" -v n="$PRESSES" \
    'BEGIN {printf "%.2f", d / t * 1000 / n}')
  kill $pid; wait $pid 2>/dev/null || true
done

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{a[NR]=$1} END {print NR ? a[int((NR+1)/2)] : "-"}'; }
echo "cores $CORES$([ "${LOAD:-0}" = 1 ] && echo ", loaded by stress-ng on them"), $RUNS runs," \
  "load average $(cut -d' ' -f1-3 /proc/loadavg)"
printf '%-10s %14s %20s %18s %20s\n' "" "mapped ms" "first drawn ms" "idle CPU s/s" "CPU ms per press"
for i in "${!labels[@]}"; do
  printf '%-10s %14s %20s %18s %20s\n' "${labels[$i]}" "$(echo "${mapped[$i]}" | median)" \
    "$(echo "${drawn[$i]}" | median)" "${idle[$i]}" "${press[$i]}"
done
