#!/usr/bin/env bash
# Plays the real velmora in a real X window through a visit to the store:
#   a first start (a run begun with the shipped ball, nothing bought) -> 1000 coins written into the save, as earlier play would
#   have left them -> menu -> store -> the first 250-coin ball bought and put to use -> back to
#   the menu -> a run with that ball -> quit -> a new start plays with it again.
# It checks the trace, the stored keys and the ball's colours in window pictures.
#   StoreWalk.sh VELMORA WORKDIR
set -euo pipefail
velmora=$1
source "$(dirname "$0")/WalkLib.sh"
walk_init StoreWalk "$2"
flags=(--seed 3 --no-ads)
t0=1700000000  # every start within the minute before the calendar falls due
bought=store.element.1.2003.state  # the first ball of the coin row, 250 coins
shipped=store.element.1.4005.state # the ball in use as shipped
yellow=(205 195 55)                # ball 2003's stripes; the shipped ball is black and white

# Whether a run's ball shows yellow within SECONDS (default 5) of pictures (the menu's fade is
# still leaving as the run begins), looked for about the middle of the lower half.
ball_is_yellow() {  # PICTURE [SECONDS]
  local deadline=$((SECONDS + ${2:-5}))
  until has_colour "$1" 235 630 305 730 "${yellow[@]}"; do
    [ $SECONDS -lt $deadline ] || return 1
    sleep 0.25
    shot "$1"
  done
}

walk_start screen Menu "${flags[@]}" --now $t0
expect_pixel "the menu's pink store button" menu0 60 880 238 97 157
tap 270 500
wait_for "$(state MENU GAME)" 10
shot run0
ball_is_yellow run0 && fail "the shipped ball already looks like the one to buy (shots/run0.xwd)"
walk_quit
[ -z "$(key $bought)" ] || fail "a first start stored $bought"
set_key values.currency 1000

walk_start screen Menu "${flags[@]}" --now $((t0 + 20))
expect_pixel "the menu's pink store button" menu 60 880 238 97 157
tap 82 872
wait_for "$(shown screen Store)" 10
# The card's coin badge, once the cards have come in.
expect_pixel "ball 2003's price badge" store 180 553 255 200 50
tap 215 520
wait_for "$(shown popup UnlockIndex)" 5
grep -q '"args":"StoreCoinBall,2003"' "$trace" || fail "the purchase was not reported"
wait_for '"key":"values.currency","value":750' 5
wait_for "\"key\":\"$bought\",\"value\":2" 5
expect_pixel "the new ball popup's green button" unlocked 370 706 60 200 120
tap_until 270 706 "$(hidden popup UnlockIndex)"
expect_pixel "the green frame of the card in use" chosen 171 540 60 200 120
# The card in use, tapped again, leaves the store.
tap 215 520
wait_for "$(state STORE MENU)" 10
expect_pixel "the menu again" menu2 60 880 238 97 157
tap 270 500
wait_for "$(state MENU GAME)" 10
shot run
ball_is_yellow run 20 || fail "the run's ball is not the yellow one bought (shots/run.xwd)"
wait_for "$(state GAME LOSE)" 60
wait_for "$(shown screen Finish)" 20
walk_quit

expect_key $bought 2
expect_key $shipped 1
expect_key store.element.1.2003.missions 0
expect_key store.element.1.2003.video 0
coins=$(key values.currency)
[ "$coins" -ge 750 ] && [ "$coins" -lt 1000 ] || fail "values.currency is $coins after paying 250 of 1000 and one run"

# A new start plays with the ball chosen before.
walk_start screen Menu "${flags[@]}" --now $((t0 + 40))
expect_pixel "the menu's store button" menu3 60 880 238 97 157
tap 270 500
wait_for "$(state MENU GAME)" 10 3
shot run2
ball_is_yellow run2 20 || fail "after a restart the run's ball is not the one bought (shots/run2.xwd)"
walk_quit
expect_key $bought 2
echo "StoreWalk: bought ball 2003 for 250 coins, played with it twice; $coins coins left"
