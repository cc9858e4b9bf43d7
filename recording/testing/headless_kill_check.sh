#!/usr/bin/env bash
# The app killed at random moments: each run starts the app headless on one private data folder,
# records a take of some three seconds, opens the chords panel and saves, and is killed with
# SIGKILL after a delay drawn from its seed. A fresh start after each kill must open the settings
# store without a word, list every recording whose file is complete, list no partial file, and
# leave no temporary file of a save behind.
#
# It must also keep the take: the seconds a take ran (from its start to the kill, or to
# its save's "path for record", as the run's log shows them) against the length of the one new
# recording the next start lists. A take lost is one that ran more than a second of which nothing
# is listed; seconds lost is the most any take lost. Prints runs, kills, takes lost, seconds lost,
# recoveries and problems; fails on any problem, any take lost or more than a second lost.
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

# About eight seconds when not killed, longer than any delay: the take runs some three seconds
# from about half a second in, then its save about one more.
cat >"$work/session" <<'SCRIPT'
frames 5
click btn_record
echo take started
wait 0.3
click left_octave/btn_c
click chords_open
wait 2.7
click btn_record
wait 4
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

# Seconds of sound in a complete recording.
seconds_of() {
  local size rate
  size=$(stat -c %s "$1")
  rate=$(od -An -tu4 -j24 -N4 "$1" | tr -d ' ')
  awk -v size="$size" -v rate="$rate" 'BEGIN { printf "%.3f", (size - 44) / 4 / rate }'
}
now_ms() { date +%s%3N; }

kills=0
recoveries=0
problems=0
takes_lost=0
most_lost=0.000
declare -A known  # recordings listed before this run
problem() {
  echo "run $seed: $*" >&2
  problems=$((problems + 1))
}
for ((seed = 1; seed <= runs; ++seed)); do
  RANDOM=$seed
  delay=$(printf '0.%03d' $((RANDOM % 1000)))
  delay=$((RANDOM % 4))${delay#0}
  launched=$(now_ms)
  deadline=$((launched + 10#${delay/./}))
  "$pianino" --headless --scene 1 --data-dir "$data" --script "$work/session" >"$work/run" 2>&1 &
  app=$!
  started='' stopped=''
  while (($(now_ms) < deadline)); do
    [[ -z $started ]] && grep -q '^take started' "$work/run" && started=$(now_ms)
    [[ -n $started && -z $stopped ]] && grep -q 'path for record = ' "$work/run" && stopped=$(now_ms)
    sleep 0.01
  done
  if kill -KILL "$app" 2>/dev/null; then kills=$((kills + 1)); fi
  killed=$(now_ms)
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

  kept=0 new=0
  for file in "$data"/*.wav; do
    [[ -e $file && -z ${known[$file]:-} ]] || continue
    known[$file]=1
    new=$((new + 1))
    kept=$(seconds_of "$file")
  done
  ((new <= 1)) || problem "$new new recordings from one take"
  if [[ -n $started ]]; then
    ran=$(awk -v ms=$((${stopped:-$killed} - started)) 'BEGIN { printf "%.3f", ms / 1000 }')
    lost=$(awk -v ran="$ran" -v kept="$kept" 'BEGIN { l = ran - kept; printf "%.3f", l < 0 ? 0 : l }')
    if ((new == 0)) && awk -v ran="$ran" 'BEGIN { exit !(ran > 1) }'; then
      takes_lost=$((takes_lost + 1))
      echo "run $seed: a take of ${ran} s is lost" >&2
    fi
    awk -v lost="$lost" -v most="$most_lost" 'BEGIN { exit !(lost > most) }' && most_lost=$lost
  fi
done
# Whole seconds, rounded up: "at most 1" for any loss up to a second.
whole=$(awk -v most="$most_lost" 'BEGIN { w = int(most); if (w < most) w++; print w }')
echo "runs $runs, kills $kills, takes lost $takes_lost, seconds lost at most $whole ($most_lost)," \
  "recoveries $recoveries, problems $problems"
((problems == 0 && takes_lost == 0 && whole <= 1))
