#!/usr/bin/env bash
# The recordings list in the running app, headless: record two short takes, one key each, then
# start the app again on the same private data folder. The two rows must be listed newest first
# with their stored names; clicking the newest one's btn_play must show the stop picture and a
# running time, and its sound must be in the mix (--audio-out): silence until the click, then
# the recording's own peak.
#
#   recording/testing/headless_list_check.sh [BUILD_DIR]    (default: build)
source "$(dirname "$0")/headless_common.sh" "${1:-build}"
command -v sox >/dev/null || { echo "install sox" >&2; exit 2; }

# The app starts in the instrument scene (--scene 1: the start-up's remote request takes real
# time); each take waits out the save and its notice (two seconds) before the record button
# takes a press again.
cat >"$work/record" <<'SCRIPT'
frames 5
click btn_record
wait 0.3
click left_octave/btn_c
wait 1.5
click btn_record
wait 3
click btn_record
wait 0.3
click right_octave/btn_g
wait 1.5
click btn_record
wait 3
settings
SCRIPT

# The click comes 0.58 s into the run (5 frames and the wait, in which the panel slides down).
cat >"$work/play" <<'SCRIPT'
frames 5
dump parenlRecList
click records_open
wait 0.5
click record_3/btn_play
wait 0.2
dump record_3/btn_play
dump record_3/time_track
wait 1.0
dump record_3/time_track
SCRIPT

"$pianino" --headless --scene 1 --data-dir "$work/data" --script "$work/record" >"$work/log1" 2>&1 ||
  { cat "$work/log1" >&2; fail "the app did not record"; }
setting() { grep -o "\"$1\":\"[^\"]*\"" "$work/log1" | cut -d'"' -f4; }
newest=$(setting pathRec_3)
[[ -f $newest && -f $(setting pathRec_2) ]] || { cat "$work/log1" >&2; fail "two recordings, numbered 2 and 3, were not saved"; }

"$pianino" --headless --scene 1 --data-dir "$work/data" --audio-out "$work/mix.wav" --script "$work/play" \
  >"$work/log2" 2>&1 || { cat "$work/log2" >&2; fail "the app did not play"; }

rows=$(grep -o '/parenlRecList/record_[0-9]*"' "$work/log2" | uniq | tr -d '"' | sed 's|.*/||' | xargs)
[[ $rows == "record_3 record_2" ]] || fail "rows listed: '$rows', not record_3 record_2"
for n in 3 2; do
  grep -q "parenlRecList/record_$n/name\".*\"text\":\"$(setting nameRec_$n)\"" "$work/log2" ||
    fail "record_$n does not show its name $(setting nameRec_$n)"
done
grep -q 'Audio file yes' "$work/log2" || fail "the recording was not loaded"
grep 'record_3/btn_play"' "$work/log2" | grep -q '"sprite":"record_stop"' || fail "no stop picture while playing"
times=$(grep -o 'record_3/time_track".*"text":"[^"]*"' "$work/log2" | sed 's/.*"text":"//; s/"$//' | xargs)
[[ $times == "00:00 00:01" ]] || fail "the time label read '$times', not 00:00 then 00:01"

peak() { sox "$1" -n "${@:2}" stat 2>&1 | sed -n 's/^Maximum amplitude: *//p'; }
before=$(peak "$work/mix.wav" trim 0 0.55)
after=$(peak "$work/mix.wav" trim 0.55)
recorded=$(peak "$newest")
[[ $before == 0.000000 ]] || fail "the mix sounds before the click (peak $before)"
[[ $after == "$recorded" ]] || fail "the mix after the click peaks at $after, the recording at $recorded"
echo "PASS: $rows listed; record_3 played (peak $after), its time read $times"
