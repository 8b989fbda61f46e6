#!/usr/bin/env bash
# --record and --replay of the real velmora:
#  - seeded headless autoplay recordings (level 1; level 2 from the progress level 1 left; three
#    levels in a row; the endless type) replay headless to the same run lines and path hash;
#  - a recording replays in a window; window recordings (the autopilot's at another window size,
#    and a person's mouse through xdotool) replay headless;
#  - a replay with one finger moved goes another way (exit 1);
#  - bad, hostile and other versions' files, and a folder, are refused with exit code 2 and a
#    message naming the file and the problem;
#  - no replay writes to a save folder or leaves its temporary folder behind.
#   Replay.sh VELMORA WORKDIR WITH_DISPLAY
# Needs xdotool for the person's recording. Every run is bounded by timeout.
set -euo pipefail
velmora=$1 work=$2 with_display=$3
command -v xdotool >/dev/null || { echo "Replay: xdotool is missing (scripts/install-deps installs it)"; exit 1; }
rm -rf "$work"
mkdir -p "$work/untouched" "$work/tmp"
# A save folder nobody names is the player's: here one that must stay empty. Temporary folders
# go where they can be counted.
export VELMORA_SAVE_DIR=$work/untouched TMPDIR=$work/tmp

fail() {
  echo "Replay: $*"
  exit 1
}

# record NAME ARGS...: an autoplay recording to NAME.rec, its run lines in NAME.lines.
record() {
  local name=$1
  shift
  timeout 600 "$velmora" --autoplay "$@" --record "$work/$name.rec" >"$work/$name.lines" 2>"$work/$name.err" ||
    fail "$name: the recording exited with $?: $(cat "$work/$name.err")"
  grep -q ' end [0-9a-f]\{16\}$' "$work/$name.rec" || fail "$name: the recording has no end line"
}

# replay NAME headless|window: plays NAME.rec back; the same run lines, then the verdict with
# the recorded frame count and path hash.
replay() {
  local name=$1 how=$2 out=$work/$1.$2
  local cmd=("$velmora" --replay "$work/$name.rec")
  if [ "$how" = headless ]; then cmd+=(--headless); else cmd=(env -u DISPLAY "$with_display" "${cmd[@]}"); fi
  timeout 600 "${cmd[@]}" >"$out" 2>"$out.err" || fail "$name ($how): the replay exited with $?: $(cat "$out.err")"
  local end frames hash runs
  end=$(tail -n 1 "$work/$name.rec")
  frames=${end%% *} hash=${end##* }
  runs=$(grep -c '^[0-9]* run ' "$work/$name.rec" || true)
  head -n -1 "$out" | diff -u "$work/$name.lines" - >/dev/null ||
    fail "$name ($how): the replay's runs differ from the recording's: $(head -n -1 "$out" | diff "$work/$name.lines" - || true)"
  [ "$(tail -n 1 "$out")" = "replay $work/$name.rec: played as recorded: $frames frames, $runs run(s), path hash $hash" ] ||
    fail "$name ($how): the verdict is '$(tail -n 1 "$out")'"
}

seed=(--now 1700000000)
record level1 --headless --seed 1 --levels 1 "${seed[@]}" --save-dir "$work/save"
grep -q '^level 1 ' "$work/level1.lines" || fail "level1: no level-1 run: $(cat "$work/level1.lines")"
# The second recording starts from the progress the first left: its stored keys are in it.
record level2 --headless --seed 2 --levels 1 "${seed[@]}" --save-dir "$work/save"
grep -q '^int values.level 2$' "$work/level2.rec" || fail "level2: the stored level 2 is not in the recording"
grep -q '^level 2 ' "$work/level2.lines" || fail "level2: no level-2 run: $(cat "$work/level2.lines")"
record three --headless --seed 2 --levels 3 --frames 12000 "${seed[@]}" --save-dir "$work/save3"
record endless --headless --seed 4 --endless --frames 2500 --save-dir "$work/save-endless"
grep -q '^type endless$' "$work/endless.rec" || fail "endless: not recorded as the endless type"
before=$(sha256sum "$work/save/progress.db")
for name in level1 level2 three endless; do replay "$name" headless; done
[ "$(sha256sum "$work/save/progress.db")" = "$before" ] || fail "a replay changed the recorded save folder"

# In a window: a headless recording played back, and window recordings played back headless.
record short --headless --seed 5 --frames 600 "${seed[@]}" --save-dir "$work/save-short"
replay short window
env -u DISPLAY "$with_display" timeout 120 "$velmora" --autoplay --seed 6 --frames 600 --window 600x900 \
  "${seed[@]}" --save-dir "$work/save-window" --record "$work/window.rec" >"$work/window.lines" 2>"$work/window.err" ||
  fail "window: the recording exited with $?: $(cat "$work/window.err")"
grep -q '^screen 600 900 ' "$work/window.rec" || fail "window: the window's screen is not recorded"
replay window headless

# A person: the mouse taps the menu and drags the ball, through the X server. The taps wait for
# the game's own trace (the menu shown, then the run started), not for fixed times: a loaded
# machine may take seconds to draw its first frame.
person() {
  local trace=$work/person.trace
  "$velmora" --seed 7 --frames 900 "${seed[@]}" --save-dir "$work/save-person" --record "$work/person.rec" \
    --trace "$trace" >"$work/person.lines" 2>"$work/person.err" &
  local game=$!
  trap 'kill -9 $game 2>/dev/null || true' EXIT
  # until PATTERN SECONDS [ACTION]: runs ACTION (if any) every half second until the trace has PATTERN.
  until_traced() {
    local deadline=$((SECONDS + $2))
    until grep -q -- "$1" "$trace" 2>/dev/null; do
      kill -0 "$game" 2>/dev/null || fail "person: the game ended waiting for $1: $(tail -n 3 "$work/person.err")"
      [ $SECONDS -lt $deadline ] || fail "person: no $1 within $2 s"
      [ -z "${3:-}" ] || eval "$3"
      sleep 0.5
    done
  }
  until_traced '"what":"screen.shown","name":"Menu"' 60
  local window
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" --name '^velmora' | head -n 1) ||
    fail "person: no velmora window"
  until_traced '"what":"state","from":"MENU","to":"GAME"' 30 'xdotool mousemove --window "$window" 270 624 click 1'
  sleep 0.5
  xdotool mousemove --window "$window" 270 624 mousedown 1
  for x in 285 300 315 300 270 240 225 240 270; do
    sleep 0.2
    xdotool mousemove --window "$window" "$x" 624
  done
  xdotool mouseup 1
  timeout 120 tail --pid "$game" -f /dev/null || fail "person: the game did not end after its frames"
  wait "$game" || fail "person: the recording exited with $?: $(cat "$work/person.err")"
  trap - EXIT
}
export -f person fail
export velmora work seed
env -u DISPLAY "$with_display" bash -c "seed=(${seed[*]}); person"
grep -q ' down 0 mouse ' "$work/person.rec" || fail "person: no mouse press was recorded"
grep -q ' move 0 mouse ' "$work/person.rec" || fail "person: no drag was recorded"
# The run started: the ball's path went into the hash (FNV-1a's start value otherwise).
[ "$(tail -n 1 "$work/person.rec" | cut -d' ' -f3)" != cbf29ce484222325 ] || fail "person: the run never started"
replay person headless

# One finger moved in a run: the replay goes another way and says so.
awk '!done && / move / { $5 = $5 + 60; done = 1 } { print }' "$work/level1.rec" >"$work/moved.rec"
set +e
timeout 120 "$velmora" --replay "$work/moved.rec" --headless >"$work/moved.out" 2>"$work/moved.err"
code=$?
set -e
[ "$code" = 1 ] || fail "moved: exit code $code, not 1"
grep -Eq "^velmora: replay $work/moved.rec: (run 1 went another way|the ball took another path)" "$work/moved.err" ||
  fail "moved: $(cat "$work/moved.err")"

# Files that are not a sound replay: exit code 2, the file and the problem named.
bad=$work/bad
mkdir -p "$bad/folder.rec"
good=$work/level1.rec
lines=$(wc -l <"$good")
: >"$bad/empty.rec"
head -c 4096 "$velmora" >"$bad/junk.rec"
head -n $((lines / 2)) "$good" >"$bad/cut.rec"
head -c -6 "$good" >"$bad/cut-end.rec"
sed '0,/ down /s/ down 1 touch .*/ down 1 touch 270 ###/' "$good" >"$bad/corrupt.rec"
sed '0,/ down /s/^[0-9]* down /99999999999 down /' "$good" >"$bad/frame.rec"
awk 'NR == 12 { held = $0; next } NR == 13 { print; print held; next } { print }' "$good" >"$bad/order.rec"
sed '0,/ up /s/ up 1 touch / up one touch /' "$good" >"$bad/type.rec"
{ head -n 8 "$good"; awk 'BEGIN { for (i = 0; i <= 1000000; i++) print "1 left" }'; tail -n 1 "$good"; } >"$bad/count.rec"
{ head -n 8 "$good"; printf 'string big '; head -c 1048577 /dev/zero | tr '\0' a; echo; tail -n 1 "$good"; } >"$bad/big-key.rec"
truncate -s 65M "$bad/huge.rec"
mkfifo "$bad/pipe.rec"
sed 's/^version .*/version 9.9.9/' "$good" >"$bad/version.rec"
sed '1s/.*/velmora-replay 2/' "$good" >"$bad/format.rec"
version=$("$velmora" --version | cut -d' ' -f2)
cut_line=$(wc -l <"$bad/cut.rec")
check_bad() {
  local file=$1 problem=$2 code
  set +e
  timeout 20 "$velmora" --replay "$file" --headless >/dev/null 2>"$work/bad.err"
  code=$?
  set -e
  [ "$code" = 2 ] || fail "$(basename "$file"): exit code $code, not 2: $(cat "$work/bad.err")"
  grep -qF "velmora: replay $file: $problem" "$work/bad.err" ||
    fail "$(basename "$file"): expected 'replay $file: $problem', got: $(cat "$work/bad.err")"
}
check_bad "$bad/empty.rec" "it is empty"
check_bad "$bad/folder.rec" "it is a folder, not a replay file"
check_bad "$bad/missing.rec" "it cannot be read: No such file or directory"
check_bad "$bad/junk.rec" "line 1: byte 0x7f (a replay is plain text)"
check_bad "$bad/cut.rec" "the file ends at line $cut_line without its end line (cut short?)"
check_bad "$bad/cut-end.rec" "line $lines: 'end' takes a hash of 16 hex digits"
check_bad "$bad/corrupt.rec" "line 9: a pointer's x and y take numbers within a million pixels"
check_bad "$bad/frame.rec" "line 9: the frame '99999999999' is not a whole number from 0 to 864000 (four hours)"
check_bad "$bad/order.rec" "line 13: frame"
check_bad "$bad/type.rec" "line 10: the pointer id takes a whole number from 0 to 1023"
check_bad "$bad/count.rec" "line 1000009: more than 1000000 input events"
check_bad "$bad/big-key.rec" "line 9: a string key takes a percent-encoded text of at most 1 MiB"
check_bad "$bad/huge.rec" "it is 68157440 bytes; a replay is at most 64 MiB"
check_bad "$bad/pipe.rec" "it is not a regular file"
check_bad "$bad/version.rec" \
  "recorded by velmora 9.9.9; this is velmora $version, and a replay plays back only on the version that recorded it"
check_bad "$bad/format.rec" "line 1: a replay of format 2; this velmora reads format 1"

# A recording that cannot be written stops the start.
set +e
timeout 20 "$velmora" --headless --frames 1 --save-dir "$work/save-x" --record "$bad/folder.rec" 2>"$work/record.err"
code=$?
set -e
[ "$code" = 2 ] && grep -qF "velmora: cannot record to $bad/folder.rec: Is a directory" "$work/record.err" ||
  fail "recording into a folder: exit code $code: $(cat "$work/record.err")"

[ -z "$(ls -A "$work/untouched")" ] || fail "a replay wrote to the default save folder: $(ls -A "$work/untouched")"
[ -z "$(ls -A "$work/tmp")" ] || fail "a replay left its temporary folder: $(ls -A "$work/tmp")"
echo "Replay: all checks passed"
