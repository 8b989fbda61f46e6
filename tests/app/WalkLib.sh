# Shared by the walks of the real velmora in a real X window (sourced, not run):
#   walk_init NAME WORKDIR   tools, display, a fresh WORKDIR, the trace and save paths
#   walk_start FLAGS...      starts the game (the trace and save folder already given), waits
#                            for its first page and its window
# then tap, shot, pixel, near, expect_pixel, wait_for, walk_quit and key.
# Outside pages never reach a browser: a stand-in xdg-open writes each address it is given to
# $work/opened, one a line.
# Needs an X display (scripts/with-display gives a private Xvfb), xdotool, xwd, sqlite3 and od.

walk_init() {
  walk_name=$1 work=$2
  for tool in xdotool xwd sqlite3 od; do
    command -v "$tool" >/dev/null || { echo "$walk_name: $tool is missing (scripts/install-deps installs it)"; exit 1; }
  done
  [ -n "${DISPLAY:-}" ] || { echo "$walk_name: no X display; run under scripts/with-display"; exit 1; }
  rm -rf "$work"
  mkdir -p "$work/shots" "$work/bin"
  trace=$work/trace.jsonl
  save=$work/save
  db=$save/progress.db
  game=
  sessions=0
  printf '#!/bin/sh\nprintf "%%s\\n" "$*" >>"%s/opened"\n' "$work" >"$work/bin/xdg-open"
  chmod +x "$work/bin/xdg-open"
  trap 'walk_kill' EXIT
}

walk_kill() { [ -z "$game" ] || kill -9 "$game" 2>/dev/null || true; }

fail() {
  echo "$walk_name: $*"
  echo "--- last trace lines:"
  grep -v '"what":"store"' "$trace" 2>/dev/null | tail -n 25 || true
  exit 1
}

# Waits until the trace has at least N lines matching PATTERN (default 1), up to three times
# SECONDS: a loaded machine runs the game well below real time, and a deadline costs nothing
# when the line comes.
wait_for() {
  local pattern=$1 seconds=$2 count=${3:-1}
  local deadline=$((SECONDS + 3 * seconds))
  local n
  while n=$(grep -c -- "$pattern" "$trace" 2>/dev/null) || n=0; [ "$n" -lt "$count" ]; do
    kill -0 "$game" 2>/dev/null || fail "velmora ended while waiting for $pattern: $(tail -n 3 "$work/velmora.log")"
    [ $SECONDS -lt $deadline ] || fail "no $pattern (x$count) within ${seconds}s"
    sleep 0.1
  done
}
# How many trace lines match PATTERN.
seen() { grep -c -- "$1" "$trace" 2>/dev/null || true; }
state() { echo "\"what\":\"state\",\"from\":\"$1\",\"to\":\"$2\""; }
shown() { echo "\"what\":\"$1.shown\",\"name\":\"$2\""; }
hidden() { echo "\"what\":\"$1.hidden\",\"name\":\"$2\""; }

# Starts a session with FLAGS and waits for the page it opens on (PAGE: screen or popup, NAME).
walk_start() {  # KIND NAME FLAGS...
  local kind=$1 name=$2
  shift 2
  sessions=$((sessions + 1))
  local before
  before=$(seen "$(shown "$kind" "$name")")
  PATH="$work/bin:$PATH" "$velmora" --save-dir "$save" --trace "$trace" "$@" >>"$work/velmora.log" 2>&1 &
  game=$!
  wait_for "$(shown "$kind" "$name")" 60 $((before + 1))
  window=$(timeout 20 xdotool search --sync --onlyvisible --pid "$game" --name '^velmora' | head -n 1) || fail "no velmora window"
  [ -n "$window" ] || fail "no velmora window"
}

# Quits as a window manager would; the progress is saved on the way out.
walk_quit() {
  kill -TERM "$game"
  for _ in $(seq 100); do kill -0 "$game" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$game" 2>/dev/null && fail "velmora did not quit on SIGTERM"
  wait "$game" || fail "velmora quit with status $?"
  game=
}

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
# Takes picture NAME until the colour at X Y is about R G B, for up to 24 seconds (pages slide
# in, slowly on a loaded machine).
expect_pixel() {  # WHAT NAME X Y R G B
  local what=$1
  shift
  local deadline=$((SECONDS + 24))
  shot "$1"
  until near "$@"; do
    [ $SECONDS -lt $deadline ] || fail "$what: $1 at ($2, $3) is $(pixel "$1" "$2" "$3"), not about ($4 $5 $6)"
    sleep 0.25
    shot "$1"
  done
}

# A stored key's value (empty when not stored).
key() { sqlite3 "$db" "SELECT value FROM kv WHERE key = '$1'"; }
# Writes a key before a session starts, as an earlier session would have.
set_key() { sqlite3 "$db" "INSERT OR REPLACE INTO kv (key, value) VALUES ('$1', $2)"; }
expect_key() {  # KEY VALUE
  [ "$(key "$1")" = "$2" ] || fail "$1 is '$(key "$1")', not '$2'"
}
# Whether picture NAME has a colour within 40 of R G B somewhere in the box X0 Y0 - X1 Y1
# (every other pixel looked at; all of it is read, so no writer of the pipe is cut off).
has_colour() {  # NAME X0 Y0 X1 Y1 R G B
  local f=$work/shots/$1.xwd x0=$2 y0=$3 x1=$4 y1=$5
  local h
  read -r -a h < <(od -A n -t u4 --endian=big -N 80 "$f" | tr -s ' \n' ' '; echo)
  local size=${h[0]} bpl=${h[12]} colours=${h[19]} y
  for ((y = y0; y <= y1; y += 2)); do
    od -A n -v -t u1 -w4 -j $((size + colours * 12 + y * bpl + x0 * 4)) -N $(((x1 - x0 + 1) * 4)) "$f"
  done | awk -v r="$6" -v g="$7" -v b="$8" '
    function d(a, c) { return a > c ? a - c : c - a }
    NR % 2 && d($3, r) <= 40 && d($2, g) <= 40 && d($1, b) <= 40 { found = 1 }
    END { exit !found }'
}
# The last value the trace shows stored under KEY before its first line matching PATTERN.
value_before() {  # PATTERN KEY
  sed "/$1/q" "$trace" | grep -o "\"key\":\"$2\",\"value\":-\?[0-9]*" | tail -n 1 | sed 's/.*"value"://'
}
# On the calendar: claims day 1 (its coin popup comes and goes) and closes it to the menu.
claim_day_one() {
  expect_pixel "day 1's card" calendar 60 250 58 141 180
  tap 120 280
  wait_for "$(shown popup CurrencyPromotion)" 5
  wait_for "$(hidden popup CurrencyPromotion)" 10
  expect_pixel "the calendar's blue close button" claimed 200 790 95 172 255
  tap_until 270 790 "$(state PROMOTION MENU)"
}
# Taps X Y until the trace has N lines matching PATTERN (a button that has just faded in may
# not take taps yet), at most four taps two seconds apart.
tap_until() {  # X Y PATTERN [N]
  local x=$1 y=$2 pattern=$3 count=${4:-1} n i
  for i in 1 2 3 4; do
    tap "$x" "$y"
    for _ in $(seq 20); do
      n=$(seen "$pattern")
      [ "${n:-0}" -ge "$count" ] && return 0
      sleep 0.1
    done
  done
  fail "tapping ($x, $y) four times brought no $pattern (x$count)"
}
