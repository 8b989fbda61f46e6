#!/usr/bin/env bash
# Plays the real velmora in a real X window with real pointer events (xdotool):
#   menu -> start -> pause -> resume -> a lost run -> revive after the desktop video -> a lost run
#   -> "no thanks" -> finish -> restart -> a lost run (the offer runs out) -> finish -> home
# (with --no-ads no revive is ever offered). The ball is never steered, so every run ends by a
# fall. It checks the --trace lines, the keys in progress.db afterwards, and pixels of window
# pictures taken along the way.
#   PlayWalk.sh VELMORA WORKDIR ads|no-ads
# Needs an X display (scripts/with-display gives a private Xvfb), xdotool, xwd and sqlite3.
# Every wait is bounded; the game is killed whatever happens.
set -euo pipefail
velmora=$1 work=$2 mode=$3
for tool in xdotool xwd sqlite3 od; do
  command -v "$tool" >/dev/null || { echo "PlayWalk: $tool is missing (scripts/install-deps installs it)"; exit 1; }
done
[ -n "${DISPLAY:-}" ] || { echo "PlayWalk: no X display; run under scripts/with-display"; exit 1; }

rm -rf "$work"
mkdir -p "$work/shots"
trace=$work/trace.jsonl
save=$work/save
flags=(--seed 3 --now 1700000000 --save-dir "$save" --trace "$trace")
[ "$mode" = no-ads ] && flags+=(--no-ads)

fail() {
  echo "PlayWalk ($mode): $*"
  echo "--- last trace lines:"
  grep -v '"what":"store"' "$trace" 2>/dev/null | tail -n 25 || true
  exit 1
}

"$velmora" "${flags[@]}" >"$work/velmora.log" 2>&1 &
game=$!
trap 'kill -9 $game 2>/dev/null || true' EXIT

# Waits until the trace has at least N lines matching PATTERN (default 1), up to SECONDS.
wait_for() {
  local pattern=$1 seconds=$2 count=${3:-1}
  local deadline=$((SECONDS + seconds))
  local n
  while n=$(grep -c -- "$pattern" "$trace" 2>/dev/null) || n=0; [ "$n" -lt "$count" ]; do
    kill -0 $game 2>/dev/null || fail "velmora ended while waiting for $pattern: $(tail -n 3 "$work/velmora.log")"
    [ $SECONDS -lt $deadline ] || fail "no $pattern (x$count) within ${seconds}s"
    sleep 0.1
  done
}
state() { echo "\"what\":\"state\",\"from\":\"$1\",\"to\":\"$2\""; }
shown() { echo "\"what\":\"$1.shown\",\"name\":\"$2\""; }

wait_for "$(shown screen Menu)" 60
window=$(timeout 20 xdotool search --sync --onlyvisible --name '^velmora' | head -n 1) || fail "no velmora window"
[ -n "$window" ] || fail "no velmora window"

tap() {  # X Y in window pixels (540 x 960)
  timeout 10 xdotool mousemove --window "$window" "$1" "$2" click 1 || fail "xdotool could not tap $1,$2"
}
shot() {
  timeout 10 xwd -id "$window" -silent >"$work/shots/$1.xwd" || fail "no picture $1"
}
# The colour at X Y of a picture, "R G B" (ZPixmap, 32 bits a pixel, least significant byte first).
pixel() {
  local f=$work/shots/$1.xwd
  local h
  read -r -a h < <(od -A n -t u4 --endian=big -N 80 "$f" | tr -s ' \n' ' '; echo)
  local size=${h[0]} bpl=${h[12]} colours=${h[19]}
  read -r b g r < <(od -A n -t u1 -j $((size + colours * 12 + $3 * bpl + $2 * 4)) -N 3 "$f")
  echo "$r $g $b"
}
# Whether the colour at X Y of picture NAME is within 40 of R G B in each channel.
near() {
  local name=$1 x=$2 y=$3
  read -r r g b < <(pixel "$name" "$x" "$y")
  local d
  for d in $((r - $4)) $((g - $5)) $((b - $6)); do [ ${d#-} -le 40 ] || return 1; done
}
# Takes picture NAME until the colour at X Y is about R G B, for up to 8 seconds (pages slide in).
expect_pixel() {  # WHAT NAME X Y R G B
  local what=$1
  shift
  local deadline=$((SECONDS + 8))
  shot "$1"
  until near "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$what: $1 at ($2, $3) is $(pixel "$1" "$2" "$3"), not about ($4 $5 $6)"
    sleep 0.25
    shot "$1"
  done
}

expect_pixel "the menu's yellow rate button" menu 308 872 255 196 40

# Start: a tap on the course.
tap 270 500
wait_for "$(state MENU GAME)" 20
expect_pixel "the grey pause button" game 40 58 150 150 160

# Pause, then resume.
tap 57 58
wait_for "$(shown popup Pause)" 10
expect_pixel "the pause popup's green resume button" pause 200 420 60 200 120
tap 270 420
wait_for '"what":"popup.hidden","name":"Pause"' 10

# A lost run: nobody steers, the ball falls.
wait_for "$(state GAME LOSE)" 60
if [ "$mode" = ads ]; then
  wait_for "$(state LOSE REVIVE)" 10
  expect_pixel "the revive button" revive 360 682 60 190 120
  tap 270 682
  wait_for '"method":"ShowAdVideo"' 10
  expect_pixel "the desktop's video card" video 270 600 10 10 17
  # Watched to the end: nobody taps SKIP.
  wait_for '"what":"ads.result","kind":"video"' 60
  grep -q '"what":"ads.result","kind":"video","shown":true' "$trace" || fail "the video did not count as watched"
  wait_for "$(state REVIVE GAME)" 20
  # The next loss offers a revive again; "no thanks" goes to the finish screen.
  wait_for "$(state GAME LOSE)" 60 2
  wait_for "$(state LOSE REVIVE)" 10 2
  expect_pixel "the second revive offer" revive2 360 682 60 190 120
  tap 270 760
  wait_for "$(state REVIVE FINISH)" 10
else
  wait_for "$(state LOSE FINISH)" 10
fi

# The finish screen, once the interstitial has gone.
wait_for "$(shown screen Finish)" 30
expect_pixel "the finish screen's green restart button" finish 182 480 60 200 125
tap 270 462
wait_for "$(state FINISH GAME)" 10

# Another lost run, then home from the finish screen.
wait_for "$(state GAME LOSE)" 60 $([ "$mode" = ads ] && echo 3 || echo 2)
if [ "$mode" = ads ]; then
  wait_for "$(state LOSE REVIVE)" 10 3
  wait_for "$(state REVIVE FINISH)" 20 2  # the offer runs out untouched
fi
wait_for "$(shown screen Finish)" 30 2
# The home button closes the row of what the finish screen shows (Facebook half the time, the
# store, home), spread 100 pixels apart around the middle.
home=
deadline=$((SECONDS + 8))
while [ -z "$home" ]; do
  shot finish2
  for x in 370 320 270; do
    if near finish2 $x 618 203 164 254; then home=$x; break; fi
  done
  [ -n "$home" ] || [ $SECONDS -lt $deadline ] || fail "no home button on the finish screen"
  sleep 0.25
done
tap "$home" 645
wait_for "$(state FINISH MENU)" 10
expect_pixel "the menu again" home 308 872 255 196 40

# Quit as a window manager would; the progress is saved on the way out.
kill -TERM $game
for _ in $(seq 100); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
kill -0 $game 2>/dev/null && fail "velmora did not quit on SIGTERM"
wait $game || fail "velmora quit with status $?"

# The trace: the whole walk in order, and the revive only with ads.
walk=$(grep -o '"what":"state","from":"[A-Z]*","to":"[A-Z]*"' "$trace" | sed 's/.*"to":"\([A-Z]*\)"/\1/' | paste -sd' ')
if [ "$mode" = ads ]; then
  expected="MENU GAME LOSE REVIVE GAME LOSE REVIVE FINISH GAME LOSE REVIVE FINISH MENU"
else
  expected="MENU GAME LOSE FINISH GAME LOSE FINISH MENU"
fi
[ "$walk" = "$expected" ] || fail "the states went $walk, not $expected"
if [ "$mode" = no-ads ]; then
  grep -q "$(shown screen Revive)" "$trace" && fail "a revive was offered with --no-ads"
  grep -q '"method":"ShowAdVideo"' "$trace" && fail "a video was asked for with --no-ads"
fi
grep -q '"what":"pause"' "$trace" || fail "no pause in the trace"

# The stored keys.
db=$save/progress.db
[ -f "$db" ] || fail "no $db"
key() { sqlite3 "$db" "SELECT value FROM kv WHERE key = '$1'"; }
# Every lost run is a try: three with ads (the revived run lost twice), two without.
tries=$([ "$mode" = ads ] && echo 3 || echo 2)
[ "$(key values.levelTryCount)" = "$tries" ] || fail "values.levelTryCount is '$(key values.levelTryCount)', not $tries"
revives=$([ "$mode" = ads ] && echo 1 || echo 0)
[ "$(key values.levelReviveCount)" = "$revives" ] || fail "values.levelReviveCount is '$(key values.levelReviveCount)', not $revives"
best=$(key values.score.best)
[ "${best:-0}" -gt 0 ] || fail "values.score.best is '$best'"
[ "$(key values.level)" = 1 ] || fail "values.level is '$(key values.level)', not 1"
echo "PlayWalk ($mode): walked $walk; best $best"
