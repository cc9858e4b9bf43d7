#!/usr/bin/env bash
# The recorder in the running app, headless: start recording, play three keys far enough apart
# for each to fade and then the three as a chord, stop, wait for the save. Then the WAV file that the settings name must lie in
# the private data folder, open with libsndfile and with sox, be the mix of the same run
# (--audio-out) sample for sample from the block at which recording began, have the keys start at
# the moments they were pressed, and the mix (the chord too) stay below full scale.
#
#   recording/testing/headless_record_check.sh [BUILD_DIR]    (default: build)
source "$(dirname "$0")/headless_common.sh" "${1:-build}"
match=$build/recording/recording_wav_match
[[ -x $match ]] || { echo "build the recording_wav_match target in $build first" >&2; exit 2; }

# Seconds after the record press at which each key is pressed.
keys_at=(0.5 4.0 7.5 11.0)
cat >"$work/script" <<'SCRIPT'
frames 5
click btn_record
wait 0.5
click left_octave/btn_c
wait 3.5
click left_octave/btn_e
wait 3.5
click right_octave/btn_g
wait 3.5
click left_octave/btn_c
click left_octave/btn_e
click left_octave/btn_g
wait 1
click btn_record
wait 4
settings
SCRIPT

"$pianino" --headless --fast --scene 1 --audio-rate 48000 --data-dir "$work/data" --audio-out "$work/mix.wav" \
  --script "$work/script" >"$work/log" 2>&1 || { cat "$work/log" >&2; fail "the app did not run the script"; }

path=$(grep -o '"pathRec_2":"[^"]*"' "$work/log" | cut -d'"' -f4) || true
[[ -n $path ]] || { cat "$work/log" >&2; fail "no pathRec_2 in the settings"; }
[[ $(dirname "$path") == "$(realpath "$work/data")" ]] || fail "$path is not in the private data folder"
[[ $(basename "$path") =~ ^Record_[0-9]{2}-[0-9]{2}-[0-9]{2}_[0-9]{2}-[0-9]{2}-[0-9]{2}\.wav$ ]] ||
  fail "unexpected name $(basename "$path")"
[[ -f $path ]] || fail "$path does not exist"
grep -q '"recordings.saved":1' "$work/log" || fail "recordings.saved is not 1"
grep -q 'DONE!!!' "$work/log" || fail "the save did not complete"

echo "== sox"
soxi "$path"
sox "$path" -n stat 2>&1 | sed -n '1,4p'

echo "== libsndfile, against the mix"
"$match" "$path" "$work/mix.wav" 800 | tee "$work/match" || fail "the recording is not the mix"

peak=$(sed -n 's/^mix peak //p' "$work/match")
awk -v peak="$peak" 'BEGIN { exit !(peak < 1) }' || fail "the mix reaches full scale (peak $peak)"

onsets=$(sed -n 's/^onsets//p' "$work/match")
for expected in "${keys_at[@]}"; do
  awk -v want="$expected" -v got="$onsets" \
    'BEGIN { n = split(got, t, " "); for (i = 1; i <= n; i++) if (t[i] - want < 0.02 && want - t[i] < 0.02) exit 0; exit 1 }' ||
    fail "no key starts at ${expected} s (sounds start at:${onsets})"
done
[[ $(wc -w <<<"$onsets") -eq ${#keys_at[@]} ]] || fail "sounds start at:${onsets}, not only at the keys"
echo "PASS: $path"
