#!/usr/bin/env bash
# A row's rename, delete and undo in the running app, headless, across restarts on one private
# data folder. The first run records two takes, renames the newer by typing into the rename
# window and deletes the older, then takes the delete back; the second run must list both, the
# newer under its new name, and then deletes the older for good (its undo time runs out) and the
# newer while its undo is still offered, just before it quits; the third run must list nothing,
# with both files and their entries gone and the numbering going on.
#
#   recording/testing/headless_edit_check.sh [BUILD_DIR]    (default: build)
source "$(dirname "$0")/headless_common.sh" "${1:-build}"

# A take of one key; the wait after it lets the save and its notice end.
take() {
  printf 'click btn_record\nwait 0.3\nclick %s\nwait 1.0\nclick btn_record\nwait 3\n' "$1"
}

{
  echo "frames 5"
  take left_octave/btn_c
  take right_octave/btn_g
  cat <<'SCRIPT'
click records_open
wait 0.6
click record_3/btn_rename
frames 2
type Evening take
frames 2
click rename_ok
frames 2
click record_2/btn_delete
frames 2
dump record_2/name
wait 2
click record_2/btn_undo
wait 6
settings
SCRIPT
} >"$work/first"

cat >"$work/second" <<'SCRIPT'
frames 5
dump parenlRecList
click records_open
wait 0.6
click record_2/btn_delete
wait 6
dump parenlRecList
click record_3/btn_delete
frames 2
SCRIPT

{
  printf 'frames 5\ndump parenlRecList\ndump alert_no_recs\n'
  take left_octave/btn_c
  echo settings
} >"$work/third"

run() {
  "$pianino" --headless --scene 1 --data-dir "$work/data" --script "$work/$1" >"$work/$1.log" 2>&1 ||
    { cat "$work/$1.log" >&2; fail "the $1 run failed"; }
}
setting() { grep -o "\"$2\":\"[^\"]*\"" "$work/$1.log" | tail -1 | cut -d'"' -f4; }
rows() { grep -o "/parenlRecList/record_[0-9]*\"" "$work/$1.log" | tr -d '"' | sed 's|.*/||' | xargs; }

run first
older=$(setting first pathRec_2)
newer=$(setting first pathRec_3)
[[ -f $older && -f $newer ]] || fail "two recordings, numbered 2 and 3, were not saved"
[[ $(setting first nameRec_3) == "Evening take" ]] ||
  fail "the renamed recording is stored as '$(setting first nameRec_3)'"
[[ $newer == "$work/data/Record_"*.wav ]] || fail "the renamed recording's file moved to $newer"
grep -q 'record_2/name".*"text":"Deleted: ' "$work/first.log" || fail "no undo was offered"
grep -q '"stateRecord_2":1' "$work/first.log" || fail "the undone delete removed recording 2's entries"

run second
[[ $(rows second | cut -d' ' -f1-2) == "record_3 record_2" ]] ||
  fail "the second run listed '$(rows second)', not record_3 record_2"
grep -q 'parenlRecList/record_3/name".*"text":"Evening take"' "$work/second.log" ||
  fail "record_3 does not show its new name"
grep -q 'parenlRecList/record_2/name".*"text":"Record_' "$work/second.log" ||
  fail "record_2 does not show its own name after the undo"

run third
[[ -z $(rows third) ]] || fail "the third run still listed '$(rows third)'"
grep -q 'alert_no_recs".*"active":true\|"active":true.*alert_no_recs"' "$work/third.log" ||
  fail "the notice of an empty list is not shown"
[[ ! -e $older && ! -e $newer ]] || fail "a deleted recording's file is still there"
grep -q '"stateRecord_[23]"' "$work/third.log" && fail "a deleted recording's entries are still stored"
[[ -n $(setting third pathRec_4) ]] || fail "the next recording did not get number 4"
echo "PASS: renamed to 'Evening take' and an undone delete kept across a restart; a delete whose" \
  "undo ran out and one pending at quit both gone at the next start; the next take is number 4"
