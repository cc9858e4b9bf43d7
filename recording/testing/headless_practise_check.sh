#!/usr/bin/env bash
# A take practised as a song, headless, across restarts on one private data folder. The first
# run records a chord of C and E held together and then a G; its music must lie beside its WAV.
# The second run presses the row's "Practise this": the songs panel must open with the take as a
# song, and training it must light C and E first, then, once both are pressed, G. The third run
# deletes the recording for good, and its music must go with it.
#
#   recording/testing/headless_practise_check.sh [BUILD_DIR]    (default: build)
source "$(dirname "$0")/headless_common.sh" "${1:-build}"

run() {
  "$pianino" --headless --fast --scene 1 --data-dir "$work/data" --script "$work/$1" \
    >"$work/$1.log" 2>&1 || { cat "$work/$1.log" >&2; fail "the $1 run failed"; }
}
# The keys showing their lit picture in the run's dump number $2 (of "echo lit $2" then a dump).
lit() {
  sed -n "/^lit $2\$/,/^lit /p" "$work/$1.log" |
    grep -o '"sprite":"key_[a-z]*_lit"[^}]*},"path":"[^"]*' | sed 's|.*keyboard_area/||' | xargs
}

cat >"$work/first" <<'SCRIPT'
frames 5
click btn_record
wait 0.3
down left_octave/btn_c 1
down left_octave/btn_e 2
wait 0.4
up left_octave/btn_c 1
up left_octave/btn_e 2
wait 0.3
down left_octave/btn_g 1
wait 0.3
up left_octave/btn_g 1
wait 0.3
click btn_record
wait 3
settings
SCRIPT
run first
wav=$(grep -o '"pathRec_2":"[^"]*"' "$work/first.log" | cut -d'"' -f4)
[[ -f $wav ]] || fail "the take was not saved as recording 2"
music=${wav%.wav}.mid
[[ -s $music ]] || fail "no music was saved beside $wav"
title=$(basename "$music" .mid)

cat >"$work/second" <<SCRIPT
frames 5
click records_open
wait 0.6
click record_2/btn_practise
wait 1
dump songs_open
click $title
wait 3
echo lit 1
dump keyboard_area
echo lit 2
down left_octave/btn_c 1
down left_octave/btn_e 2
frames 2
up left_octave/btn_c 1
up left_octave/btn_e 2
wait 1.5
echo lit 3
dump keyboard_area
echo lit 4
SCRIPT
run second
grep -q "imported $music as the song \"$title\"" "$work/second.log" ||
  fail "Practise this did not import $music"
grep -q '"active":false.*"path":"Canvas/top_bar/songs_open"' "$work/second.log" ||
  fail "the songs panel did not open"
[[ $(lit second 1) == "left_octave/btn_c left_octave/btn_e" ]] ||
  fail "the first group lit '$(lit second 1)', not the chord played first"
[[ $(lit second 3) == "left_octave/btn_g" ]] ||
  fail "the second group lit '$(lit second 3)', not the G played next"

cat >"$work/third" <<'SCRIPT'
frames 5
click records_open
wait 0.6
click record_2/btn_delete
wait 6
SCRIPT
run third
[[ ! -e $wav && ! -e $music ]] || fail "the deleted recording left $(ls "$work/data")"
echo "PASS: a take of C+E then G saved its music, Practise this opened the songs on it and" \
  "trained C+E, then G; deleting the recording took its music too"
