#!/usr/bin/env bash
# Whose progress the real velmora writes:
#  - an autoplay run on no named folder never reads or writes the player's own (HOME and
#    XDG_DATA_HOME point here): it plays from a fresh save, and leaves nothing behind;
#  - two copies on one save folder: the second says once that another copy has it open, plays
#    from the progress as it stands, and keeps nothing, so the save ends exactly as the first
#    copy alone leaves it; a copy killed with SIGKILL does not keep the next one off.
#   SaveFolder.sh VELMORA DATA WORK
# Needs sqlite3.
set -uo pipefail
velmora=$1 data=$2 work=$3
command -v sqlite3 >/dev/null || { echo "SaveFolder: sqlite3 is missing (scripts/install-deps installs it)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
failed=0 failures=0 counted=0
fail() {
  echo "FAIL $*"
  failed=1
  failures=$((failures + 1))
}
# passed WHAT: says ok when nothing failed since the last one.
passed() {
  [ $failures = $counted ] && echo "ok   $1"
  counted=$failures
}
seed=(--now 1700000000 --data-dir "$data" --no-ads)

# A save at level 4 with 5000 coins, made by an ordinary start.
start_save() {
  "$velmora" --headless --frames 1 --seed 5 "${seed[@]}" --save-dir "$1" >/dev/null 2>&1 || {
    echo "SaveFolder: a plain start failed"
    exit 1
  }
  sqlite3 "$1/progress.db" "INSERT OR REPLACE INTO kv VALUES ('values.level', 4), ('values.currency', 5000)"
}
rows() { sqlite3 "$1/progress.db" "SELECT key, value FROM kv ORDER BY key"; }

# An autoplay run without a named folder, over a player who has progress.
home=$work/home
mkdir -p "$home" "$work/tmp"
start_save "$home/.local/share/velmora"
before=$(cd "$home" && find . -type f -exec sha256sum {} + | sort)
env -u VELMORA_SAVE_DIR -u XDG_DATA_HOME HOME="$home" TMPDIR="$work/tmp" timeout 300 \
  "$velmora" --autoplay --headless --levels 2 --seed 1 "${seed[@]}" >"$work/own.lines" 2>"$work/own.err" ||
  fail "autoplay on no named folder: $(cat "$work/own.err")"
[ "$(cd "$home" && find . -type f -exec sha256sum {} + | sort)" = "$before" ] ||
  fail "autoplay changed the player's save folder: $(cd "$home" && find . -type f)"
[ "$(head -n 1 "$work/own.lines" | cut -d' ' -f1-2)" = "level 1" ] ||
  fail "autoplay did not start from a fresh save: $(head -n 1 "$work/own.lines")"
[ -z "$(ls -A "$work/tmp")" ] || fail "autoplay left its temporary folder behind: $(ls -A "$work/tmp")"
mkdir -p "$work/xdg"
env -u VELMORA_SAVE_DIR HOME="$home" XDG_DATA_HOME="$work/xdg" TMPDIR="$work/tmp" timeout 300 \
  "$velmora" --autoplay --headless --levels 1 --seed 1 "${seed[@]}" >/dev/null 2>"$work/xdg.err" ||
  fail "autoplay with XDG_DATA_HOME: $(cat "$work/xdg.err")"
[ -z "$(find "$work/xdg" "$work/tmp" -mindepth 1)" ] || fail "autoplay wrote: $(find "$work/xdg" "$work/tmp" -mindepth 1)"
# A named folder is played on, and kept.
named=$work/named
start_save "$named"
env -u VELMORA_SAVE_DIR timeout 300 "$velmora" --autoplay --headless --levels 1 --seed 1 "${seed[@]}" --save-dir "$named" \
  >"$work/named.lines" 2>&1 || fail "autoplay on --save-dir: $(cat "$work/named.lines")"
[ "$(head -n 1 "$work/named.lines" | cut -d' ' -f1-2)" = "level 4" ] ||
  fail "autoplay on --save-dir did not play the saved level: $(head -n 1 "$work/named.lines")"
[ "$(sqlite3 "$named/progress.db" "SELECT value FROM kv WHERE key = 'values.currency'")" != 5000 ] ||
  fail "autoplay on --save-dir kept nothing"
passed "autoplay and the player's save"

# held FOLDER BYTE: an OFD write lock on that byte of FOLDER/progress.lock, as /proc/locks lists
# it (byte 0: the turn to open the database; byte 2: the copy that keeps the progress).
held() {
  local inode
  inode=$(stat -c %i "$1/progress.lock" 2>/dev/null) || return 1
  grep -Eq "OFDLCK +ADVISORY +WRITE +[-0-9]+ +[0-9a-f]+:[0-9a-f]+:$inode +$2 +$2\$" /proc/locks
}
# wait_kept FOLDER PID: waits until the copy PID (still running) keeps FOLDER's progress.
wait_kept() {
  for _ in $(seq 1200); do
    kill -0 "$2" 2>/dev/null || return 1
    held "$1" 2 && return 0
    sleep 0.05
  done
  return 1
}
# stop_keeping FOLDER PID: as wait_kept, then stops the copy (SIGSTOP) out of the turn to open the
# database, so that it is sure to keep the progress while another copy plays.
stop_keeping() {
  for _ in $(seq 100); do
    wait_kept "$1" "$2" || return 1
    kill -STOP "$2"
    held "$1" 0 || return 0
    kill -CONT "$2"
    sleep 0.01
  done
  return 1
}

# The first copy alone, for what the save must end as.
alone=$work/alone
start_save "$alone"
first=(--autoplay --headless --levels 3 --seed 1 "${seed[@]}")
second=(--autoplay --headless --levels 6 --seed 2 "${seed[@]}")
timeout 300 "$velmora" "${first[@]}" --save-dir "$alone" >"$work/alone.lines" 2>&1 || fail "the first copy alone failed"
# Both at once: the second plays all its runs while the first, which keeps the progress, is
# stopped part way; then the first plays on to its end.
both=$work/both
start_save "$both"
"$velmora" "${first[@]}" --save-dir "$both" >"$work/first.lines" 2>"$work/first.err" &
one=$!
if stop_keeping "$both" $one; then
  timeout 300 "$velmora" "${second[@]}" --save-dir "$both" >"$work/second.lines" 2>"$work/second.err" ||
    fail "the second copy failed: $(cat "$work/second.err")"
else
  fail "the first copy never kept $both/progress.db"
fi
kill -CONT $one
wait $one || fail "the first copy failed: $(cat "$work/first.err")"
[ "$(rows "$both")" = "$(rows "$alone")" ] || fail "the save is not what the first copy alone leaves:
$(diff <(rows "$alone") <(rows "$both"))"
said="velmora: another copy of the game has $both/progress.db open; its progress is shown as it stands and will not be kept this session."
[ "$(grep -cxF "$said" "$work/second.err")" = 1 ] || fail "the second copy did not say once '$said': $(cat "$work/second.err")"
[ -s "$work/first.err" ] && fail "the first copy said: $(cat "$work/first.err")"
[ "$(head -n 1 "$work/second.lines" | cut -d' ' -f1-2)" = "level 4" ] ||
  fail "the second copy did not play from the saved progress: $(head -n 1 "$work/second.lines")"
[ "$(wc -l <"$work/second.lines")" = 6 ] || fail "the second copy did not play its runs: $(cat "$work/second.lines")"
passed "two copies on one save"

# A copy killed while it keeps the progress holds nothing after: the next one keeps it.
killed=$work/killed
start_save "$killed"
"$velmora" --autoplay --headless --levels 50 --seed 3 "${seed[@]}" --save-dir "$killed" >/dev/null 2>&1 &
victim=$!
wait_kept "$killed" $victim || fail "the copy to kill never kept $killed/progress.db"
kill -KILL $victim
wait $victim 2>/dev/null
timeout 300 "$velmora" --autoplay --headless --levels 1 --seed 1 "${seed[@]}" --save-dir "$killed" \
  >/dev/null 2>"$work/after-kill.err" || fail "the start after a kill failed"
[ -s "$work/after-kill.err" ] && fail "the start after a kill said: $(cat "$work/after-kill.err")"
[ "$(sqlite3 "$killed/progress.db" "PRAGMA integrity_check")" = ok ] || fail "the save is not sound after a kill"
passed "a killed copy keeps no one off"

exit $failed
