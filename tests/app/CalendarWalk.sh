#!/usr/bin/env bash
# Plays the real velmora in a real X window through its daily rewards, on a wall clock fixed
# with --now:
#   a first start opens on the menu (the calendar falls due a minute later) -> quit -> a start
#   two minutes on opens on the seven-day calendar -> day 1 claimed (50 coins) -> closed to the
#   menu -> the lucky wheel's free spin (coins, or a ball or plate) -> back to the menu -> the
#   settings page's tile of another game opens that game's own https page
# It checks the trace, the stored keys, window pixels and the address the link opener got.
#   CalendarWalk.sh VELMORA WORKDIR DATA_DIR
set -euo pipefail
velmora=$1
data=$3
source "$(dirname "$0")/WalkLib.sh"
walk_init CalendarWalk "$2"
export TZ=UTC  # the calendar follows the local day
flags=(--seed 1 --no-ads)
t0=1700000000

walk_start screen Menu "${flags[@]}" --now $t0
walk_quit
expect_key promotion.time $((t0 + 60 - 86400))
[ -z "$(key promotion.index)" ] || fail "a first start stored promotion.index"
grep -q "$(shown screen Promotion)" "$trace" && fail "the calendar showed on the very first start"

t1=$((t0 + 120))
walk_start screen Promotion "${flags[@]}" --now $t1
opened=$(grep -o '"from":"NONE","to":"[A-Z]*"' "$trace" | sed -n '2s/.*"to"://p')
[ "$opened" = '"PROMOTION"' ] || fail "the second start opened on $opened, not the calendar"
# The day is stored when it pays: a game closed before the claim offers it again.
[ -z "$(key promotion.index)" ] || fail "the calendar stored its day before it was claimed"
claim_day_one
grep -q '"key":"values.currency","value":50' "$trace" || fail "day 1 did not pay 50 coins"
expect_key promotion.index 1
expect_key promotion.time $((t1 - t1 % 86400 + 60))  # a minute into the day

# The wheel: one free spin.
expect_pixel "the menu's orange wheel button" menu 35 60 255 164 75
tap 60 60
wait_for "$(shown screen Wheel)" 10
expect_pixel "the wheel's green free spin button" wheel 350 790 60 200 120
tap 270 780
wait_for '"key":"wheel.time"' 5
expect_key wheel.time $((t1 + 3600))
deadline=$((SECONDS + 60))
prize=
until [ -n "$prize" ]; do
  if grep -q "$(shown popup UnlockRandom)" "$trace"; then prize=item; fi
  if grep -q "$(shown popup CurrencyPromotion)" <(sed -n '/"key":"wheel.time"/,$p' "$trace"); then prize=coins; fi
  kill -0 "$game" || fail "velmora ended during the spin"
  [ $SECONDS -lt $deadline ] || fail "the wheel paid nothing within 60 s"
  sleep 0.1
done
if [ $prize = item ]; then
  # A ball or plate for free: one item newly in use, no coins taken or given.
  won=$(sed -n '/"key":"wheel.time"/,$p' "$trace" | grep -o '"key":"store\.element\.[12]\.[0-9]*\.state","value":2' |
        sed 's/"key":"\([^"]*\)".*/\1/' | tail -n 1)
  [ -n "$won" ] || fail "the wheel's item was not put in use"
  expect_pixel "the new item popup's green button" won 370 706 60 200 120
  tap_until 270 706 "$(hidden popup UnlockRandom)"
else
  wait_for "$(hidden popup CurrencyPromotion)" 10 2
fi
expect_pixel "the wheel's red close button" spun 40 140 249 111 115
tap_until 55 140 "$(state WHEEL MENU)"

# The settings page's tile of another game.
expect_pixel "the menu's purple settings button" menu2 440 880 150 100 240
tap 457 872
wait_for "$(shown screen More)" 10
expect_pixel "the other game's tile" more 440 785 148 92 246
tap 380 762
deadline=$((SECONDS + 30))
until [ -s "$work/opened" ]; do
  [ $SECONDS -lt $deadline ] || fail "the tile opened nothing"
  sleep 0.1
done
walk_quit

coins=$(key values.currency)
case $prize in
  item) [ "$coins" = 50 ] || fail "values.currency is $coins after day 1 and an item from the wheel, not 50";
        expect_key "$won" 2 ;;
  coins) case $coins in 70 | 80 | 100 | 150 | 250) ;; *) fail "values.currency is $coins: day 1's 50 and no wheel prize" ;; esac ;;
esac
# The tile's game, as the phone side was asked for it, and the page the desktop opened.
id=$(grep '"method":"OpenApplication"' "$save/events.jsonl" | tail -n 1 | sed -n 's/.*"args":\["\([^"]*\)".*/\1/p')
[ -n "$id" ] || fail "no OpenApplication in events.jsonl"
page=$(grep -o "{\"id\": \"$id\",[^}]*}" "$data/Json/structure.applications" | grep -o '"page": "[^"]*"' | sed 's/"page": "//; s/"$//')
[ -n "$page" ] || fail "'$id' is not in $data/Json/structure.applications"
[ "$(cat "$work/opened")" = "$page" ] || fail "the tile of '$id' opened '$(cat "$work/opened")', not its page $page"
echo "CalendarWalk: day 1 paid 50, the wheel gave $prize ($coins coins now), the tile of $id opened $page"
