#!/usr/bin/env bash
# Plays the real velmora in a real X window with real pointer events (xdotool):
#   menu -> start -> pause -> resume -> a lost run -> revive after the desktop video -> a lost run
#   -> "no thanks" -> finish -> restart -> a lost run (the offer runs out) -> finish -> home
# (with --no-ads no revive is ever offered). The ball is never steered, so every run ends by a
# fall. It checks the --trace lines, the keys in progress.db afterwards, and pixels of window
# pictures taken along the way.
#   PlayWalk.sh VELMORA WORKDIR ads|no-ads
# (tests/app/WalkLib.sh has the waits, taps and pictures every walk shares.)
set -euo pipefail
velmora=$1 mode=$3
source "$(dirname "$0")/WalkLib.sh"
walk_init "PlayWalk ($mode)" "$2"
flags=(--seed 3 --now 1700000000)
[ "$mode" = no-ads ] && flags+=(--no-ads)

walk_start screen Menu "${flags[@]}"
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
  expect_pixel "the green visit link of the game's own card" video 165 600 61 189 115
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
# The home button ends the bottom row at its own place, 85 pixels right of the middle, whether
# or not the Facebook button (half the time) is shown at the left.
deadline=$((SECONDS + 24))
until shot finish2 && near finish2 355 618 203 164 254; do
  [ $SECONDS -lt $deadline ] || fail "no home button on the finish screen"
  sleep 0.25
done
tap 355 645
wait_for "$(state FINISH MENU)" 10
expect_pixel "the menu again" home 308 872 255 196 40

# Quit as a window manager would; the progress is saved on the way out.
walk_quit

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
[ -f "$db" ] || fail "no $db"
# Every lost run is a try: three with ads (the revived run lost twice), two without.
tries=$([ "$mode" = ads ] && echo 3 || echo 2)
[ "$(key values.levelTryCount)" = "$tries" ] || fail "values.levelTryCount is '$(key values.levelTryCount)', not $tries"
revives=$([ "$mode" = ads ] && echo 1 || echo 0)
[ "$(key values.levelReviveCount)" = "$revives" ] || fail "values.levelReviveCount is '$(key values.levelReviveCount)', not $revives"
best=$(key values.score.best)
[ "${best:-0}" -gt 0 ] || fail "values.score.best is '$best'"
[ "$(key values.level)" = 1 ] || fail "values.level is '$(key values.level)', not 1"
echo "PlayWalk ($mode): walked $walk; best $best"
