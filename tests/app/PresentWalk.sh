#!/usr/bin/env bash
# Plays the real velmora in a real X window through a mission and the timed present, on a wall
# clock fixed with --now (the ball is never steered, so every run ends by a fall):
#   a first start -> a lost run -> the finish screen starts the present's first wait (5 minutes)
#   -> restart: the second run completes seed 4's first mission, "PLAY 2 GAMES"; once it is
#   lost, the mission's reward popup pays before the finish screen -> quit -> a start six
#   minutes on (through the calendar, now due) -> a lost run
#   -> the finish screen's present is ready -> opened (50 coins) -> closed without the video
# It checks the trace, the "missions." and "present." keys, the coins and window pixels.
#   PresentWalk.sh VELMORA WORKDIR
set -euo pipefail
velmora=$1
source "$(dirname "$0")/WalkLib.sh"
walk_init PresentWalk "$2"
flags=(--seed 4 --no-ads)
t0=1700000000
present_wait=$((5 * 60))

# A lost run from the menu or the finish screen; waits for the finish screen after it.
lost_run() {  # RUN_NUMBER
  wait_for "$(state GAME LOSE)" 60 "$1"
  wait_for "$(shown screen Finish)" 30 "$1"
}
restart_pixel() { expect_pixel "the finish screen's green restart button" "$1" 182 480 60 200 125; }

walk_start screen Menu "${flags[@]}" --now $t0
[ "$(key missions.1.type)" = 1 ] && [ "$(key missions.1.values.complete)" = 2 ] ||
  fail "seed 4's first mission is type $(key missions.1.type) to $(key missions.1.values.complete), not PLAY 2 GAMES; pick a seed that gives it"
reward=$(key missions.1.values.currency)
expect_pixel "the menu's yellow rate button" menu 308 872 255 196 40
tap 270 500
wait_for "$(state MENU GAME)" 20
lost_run 1
expect_key missions.1.values.plays 1
expect_key missions.1.state 1
# The present's first wait began when the finish screen first showed it.
expect_key present.time.current $t0
expect_key present.time.elapsed $present_wait
expect_key present.index 1
restart_pixel finish1
tap 270 462
wait_for "$(state FINISH GAME)" 10
wait_for "$(shown popup MissionBanner)" 10
expect_key missions.1.state 2
wait_for "$(state GAME LOSE)" 60 2
# The completed mission's reward comes before the finish screen.
wait_for "$(shown popup CurrencyMission)" 10
coins=$(value_before "$(shown popup CurrencyMission)" values.currency)
wait_for "\"key\":\"values.currency\",\"value\":$((coins + reward))" 10
expect_pixel "the mission reward's green collect button" mission 365 808 60 200 120
tap_until 270 808 "$(hidden popup CurrencyMission)"
wait_for "$(shown screen Finish)" 30 2
walk_quit
expect_key values.currency $((coins + reward))
expect_key missions.1.state 2
expect_key missions.1.values.plays 1  # a completed mission counts no more runs
expect_key missions.index 1
[ "$(key missions.2)" = 1 ] || fail "no second mission after the first was completed"

# The calendar is due by now: day 1 first.
walk_start screen Promotion "${flags[@]}" --now $((t0 + present_wait + 60))
claim_day_one
expect_pixel "the menu's yellow rate button" menu2 308 872 255 196 40
tap 270 500
wait_for "$(state MENU GAME)" 20 2
lost_run 3
expect_pixel "the ready present" ready 60 60 255 160 60
# A loaded machine may drop a tap while the ready screen settles: tapped again until it opens.
tap_until 60 90 "$(shown popup CurrencyPresent)"
coins=$(value_before "$(shown popup CurrencyPresent)" values.currency)
wait_for "\"key\":\"values.currency\",\"value\":$((coins + 50))" 5
expect_key present.index 2
expect_key present.time.current $((t0 + present_wait + 60))
expect_key present.time.elapsed $((15 * 60))
expect_pixel "the present popup's blue close button" present 340 680 95 172 255
tap_until 270 680 "$(hidden popup CurrencyPresent)"
walk_quit
expect_key values.currency $((coins + 50))
echo "PresentWalk: mission 1 paid $reward, the present 50; $((coins + 50)) coins"
