#!/usr/bin/env bash
# F12 in the real window, pressed through the X server (xdotool): each press writes a PNG of
# the window under a new name in the pictures folder that user-dirs.dirs names, and says where
# on stderr; a name already taken is never written over. Then the same with no pictures folder
# configured: the picture goes to the save folder.
#   PictureKey.sh VELMORA WORKDIR
# Needs an X display (scripts/with-display gives a private Xvfb) and xdotool.
set -euo pipefail
velmora=$1 work=$2
command -v xdotool >/dev/null || { echo "PictureKey: xdotool is missing (scripts/install-deps installs it)"; exit 1; }
[ -n "${DISPLAY:-}" ] || { echo "PictureKey: no X display; run under scripts/with-display"; exit 1; }

rm -rf "$work"
mkdir -p "$work/home/.config"
fail() {
  echo "PictureKey: $*"
  echo "--- velmora said:"
  cat "$work/velmora.log" 2>/dev/null || true
  exit 1
}
game=
trap '[ -z "$game" ] || kill -9 $game 2>/dev/null || true' EXIT

# Starts the game with HOME in the work folder, presses F12 COUNT times, waits for COUNT lines
# "picture saved to" and stops the game.
press() {
  local count=$1
  : >"$work/velmora.log"
  env -u XDG_PICTURES_DIR -u XDG_CONFIG_HOME HOME="$work/home" \
    "$velmora" --seed 1 --now 1700000000 --no-ads --save-dir "$work/save" >"$work/velmora.log" 2>&1 &
  game=$!
  local window
  window=$(timeout 30 xdotool search --sync --onlyvisible --name '^velmora' | head -n 1) || fail "no velmora window"
  [ -n "$window" ] || fail "no velmora window"
  timeout 10 xdotool windowactivate --sync "$window" 2>/dev/null || timeout 10 xdotool windowfocus --sync "$window" ||
    fail "the window could not take the focus"
  local i n deadline
  for ((i = 1; i <= count; i++)); do
    timeout 10 xdotool key --clearmodifiers F12 || fail "xdotool could not press F12"
    deadline=$((SECONDS + 20))
    while n=$(grep -c "picture saved to" "$work/velmora.log") || n=0; [ "$n" -lt "$i" ]; do
      kill -0 $game 2>/dev/null || fail "velmora ended before picture $i"
      [ $SECONDS -lt $deadline ] || fail "no 'picture saved to' line for press $i within 20 s"
      sleep 0.1
    done
  done
  kill $game 2>/dev/null || true
  wait $game 2>/dev/null || true
  game=
}

# Every saved line names a new file in DIR that starts with the PNG signature.
check_saved() {
  local dir=$1 count=$2
  mapfile -t saved < <(sed -n 's/^velmora: picture saved to //p' "$work/velmora.log")
  [ "${#saved[@]}" -eq "$count" ] || fail "expected $count saved lines, got ${#saved[@]}"
  [ "$(printf '%s\n' "${saved[@]}" | sort -u | wc -l)" -eq "$count" ] || fail "two presses named one file: ${saved[*]}"
  local f
  for f in "${saved[@]}"; do
    [ "$(dirname "$f")" = "$dir" ] || fail "$f is not in $dir"
    [[ $(basename "$f") =~ ^velmora-[0-9]{8}-[0-9]{6}(-[0-9]+)?\.png$ ]] || fail "$f is not a timestamped name"
    [ "$(od -A n -t x1 -N 8 "$f" | tr -d ' ')" = 89504e470d0a1a0a ] || fail "$f is not a PNG"
    [ "$(stat -c %s "$f")" -gt 1000 ] || fail "$f holds no picture"
  done
}

# The pictures folder of user-dirs.dirs, relative to $HOME; a file already holding the first
# name the fixed clock gives (--now, local time) must stay as it was.
pictures=$work/home/Bilder
printf '# written by a test\nXDG_DESKTOP_DIR="$HOME/Desktop"\nXDG_PICTURES_DIR="$HOME/Bilder"\n' \
  >"$work/home/.config/user-dirs.dirs"
mkdir -p "$pictures"
taken=$pictures/velmora-$(date -d @1700000000 +%Y%m%d-%H%M%S).png
echo "an earlier file" >"$taken"
press 2
check_saved "$pictures" 2
[ "$(cat "$taken")" = "an earlier file" ] || fail "$taken was written over"

# No pictures folder configured: the save folder.
rm "$work/home/.config/user-dirs.dirs"
press 1
check_saved "$work/save" 1
echo "PictureKey: F12 wrote 3 pictures where it said"
