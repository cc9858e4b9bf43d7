#!/usr/bin/env bash
# The app killed at random moments: each run starts the app headless on one private data folder,
# records a take, opens the chords panel and saves, and is killed with SIGKILL after a delay drawn
# from its seed. A fresh start after each kill must open the settings store without a word, list
# every recording whose file is complete, list no partial file, and leave no temporary file of a
# save behind. Prints runs, kills, recoveries and problems; fails on any problem.
#
#   recording/testing/headless_kill_check.sh [BUILD_DIR] [RUNS]    (defaults: build, 100)
set -euo pipefail

build=${1:-build}
runs=${2:-100}
pianino=$build/app/pianino
[[ -x $pianino ]] || { echo "build the pianino and sample_banks targets in $build first" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data=$work/data

# About four seconds when not killed: the save starts 1.2 s in and ends before 1.6 s.
cat >"$work/session" <<'SCRIPT'
frames 5
click btn_record
wait 0.3
click left_octave/btn_c
click chords_open
wait 0.8
click btn_record
wait 3
SCRIPT
cat >"$work/check" <<'SCRIPT'
frames 3
dump parenlRecList
SCRIPT

# A file of the recordings' layout whose sizes match its length (what the writer leaves once it
# renamed the file).
complete() {
  local size riff data
  size=$(stat -c %s "$1")
  ((size >= 44)) || return 1
  riff=$(od -An -tu4 -j4 -N4 "$1" | tr -d ' ')
  data=$(od -An -tu4 -j40 -N4 "$1" | tr -d ' ')
  [[ $(head -c 4 "$1") == RIFF && $riff == $((size - 8)) && $data == $((size - 44)) ]]
}

kills=0
recoveries=0
problems=0
problem() {
  echo "run $seed: $*" >&2
  problems=$((problems + 1))
}
for ((seed = 1; seed <= runs; ++seed)); do
  RANDOM=$seed
  delay=$(printf '0.%03d' $((RANDOM % 1000)))
  delay=$((RANDOM % 4))${delay#0}
  "$pianino" --headless --scene 1 --data-dir "$data" --script "$work/session" >"$work/run" 2>&1 &
  app=$!
  sleep "$delay"
  if kill -KILL "$app" 2>/dev/null; then kills=$((kills + 1)); fi
  wait "$app" 2>/dev/null || true

  if ! "$pianino" --headless --scene 1 --data-dir "$data" --script "$work/check" \
    >"$work/after" 2>&1; then
    problem "the start after the kill failed"
    continue
  fi
  recoveries=$((recoveries + 1))
  grep -q -i -E 'settings store|moved aside|corrupt' "$work/after" &&
    problem "the settings store did not open cleanly: $(grep -m1 -i -E 'settings store|moved aside|corrupt' "$work/after")"
  leftovers=$(find "$data" -name '*.partial' | wc -l)
  ((leftovers == 0)) || problem "$leftovers temporary files left after the start"
  expected=0
  for file in "$data"/*.wav; do
    [[ -e $file ]] || continue
    if complete "$file"; then
      expected=$((expected + 1))
    else
      problem "a partial file under a recording's name: $file"
    fi
  done
  listed=$(grep -o '/parenlRecList/record_[0-9]*"' "$work/after" | sort -u | wc -l)
  ((listed == expected)) || problem "$listed recordings listed, $expected complete files"
done
echo "runs $runs, kills $kills, recoveries $recoveries, problems $problems"
((problems == 0))
