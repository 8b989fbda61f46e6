#!/usr/bin/env bash
# Bad input given to the real velmora, one table a kind. Each row starts the game once and checks
# its exit code and a line of what it says on stderr; then that the progress saved before is
# all still there (the key bad.marker in progress.db, or a bad file moved aside whole).
#   BadInput.sh VELMORA DATA WORK KIND     KIND: flags, save, json, language, data, env, display
# Needs sqlite3. The option parser's every case is in BadOptionsTest; the store's in BadSaveTest.
set -uo pipefail
velmora=$1 data=$2 work=$3 kind=$4
command -v sqlite3 >/dev/null || { echo "BadInput: sqlite3 is missing (scripts/install-deps installs it)"; exit 1; }
rm -rf "$work"
mkdir -p "$work"
save=$work/save
failed=0
fail() {
  echo "FAIL $*"
  failed=1
}

# A save folder with progress in it: one ordinary start, then a key of our own.
fresh_save() {
  rm -rf "$save"
  "$velmora" --headless --frames 1 --seed 5 --now 1700000000 --save-dir "$save" --data-dir "$data" >/dev/null 2>&1 || {
    echo "BadInput: a plain start failed"
    exit 1
  }
  sqlite3 "$save/progress.db" "INSERT INTO kv VALUES ('bad.marker', 4242)"
}

# row WHAT CODE TEXT COMMAND...: COMMAND exits with CODE and its stderr holds TEXT (a plain
# string); TEXT "-": it says nothing of the save or the data.
row() {
  local what=$1 code=$2 text=$3
  shift 3
  local err got
  err=$(cd "$work" && timeout 60 "$@" 2>&1 >/dev/null)
  got=$?
  [ "$got" = "$code" ] || fail "$what: exit code $got, not $code: $err"
  if [ "$text" = - ]; then
    case $err in *progress* | *save* | *data\ folder* | *JSON*) fail "$what: $err" ;; esac
  else
    case $err in *"$text"*) ;; *) fail "$what: stderr does not say '$text': $err" ;; esac
  fi
  case $err in *AddressSanitizer* | *"runtime error"*) fail "$what: $err" ;; esac
  echo "ok   $what"
}

# The progress saved before the row is still there.
kept() {
  local value
  value=$(sqlite3 "$save/progress.db" "SELECT value FROM kv WHERE key = 'bad.marker'" 2>&1)
  [ "$value" = 4242 ] || fail "progress lost: bad.marker is '$value'"
}

# The bad file was moved aside as it was (its copy in $work/spoiled) and a fresh save made.
moved_whole() {
  local aside
  aside=$(ls "$save" | grep -v -- '-wal$' | grep '^progress\.db\.broken-' | head -n 1)
  [ -n "$aside" ] || fail "the bad file was not moved aside: $(ls "$save")"
  [ -n "$aside" ] && ! cmp -s "$work/spoiled" "$save/$aside" && fail "the moved-aside file differs from the bad one"
  [ "$(sqlite3 "$save/progress.db" "PRAGMA integrity_check")" = ok ] || fail "no sound fresh save"
}

# Replaces progress.db with what stdin holds (which may be read from it), keeping a copy to compare.
spoil() {
  cat >"$work/spoiled"
  rm -f "$save/progress.db-wal" "$save/progress.db-shm"
  cp "$work/spoiled" "$save/progress.db"
}

game=(--headless --frames 2)
case $kind in
flags)
  # Refused before anything is touched: the same save, byte for byte, after every row.
  fresh_save
  sum=$(cat "$save"/* | cksum)
  at=(--data-dir "$data" --save-dir "$save")
  # bad TEXT ARGS...: the game started with ARGS (after the usual ones) exits 2 saying TEXT.
  bad() { row "${*:2}" 2 "velmora: $1" "$velmora" "${game[@]}" "${at[@]}" "${@:2}"; }
  bad "--levels needs a value" --levels
  bad "--seed takes a whole number from 0 to 4294967295, not '-1'" --seed -1
  bad "--levels takes a whole number from 1 to 2147483647, not '99999999999'" --levels 99999999999
  bad "--now takes epoch seconds from 0 to 2147483647, not 'junk'" --now junk
  bad "--window takes WIDTHxHEIGHT from 64x64 to 16384x16384, such as 540x960, not '0x0'" --window 0x0
  bad "--window takes WIDTHxHEIGHT from 64x64 to 16384x16384, such as 540x960, not '99999x99999'" --window 99999x99999
  bad "--window takes WIDTHxHEIGHT from 64x64 to 16384x16384, such as 540x960, not 'junk'" --window junk
  bad "unknown option '--bogus'" --bogus
  bad "unknown option '--seed=5' (write the value after a space: --seed 5)" --seed=5
  bad "--seed is given twice" --seed 1 --seed 2
  bad "--frames is given twice" --frames 0
  row "--save-dir --headless" 2 "velmora: --save-dir needs a value before the option '--headless'" \
    "$velmora" --save-dir --headless --frames 2 --data-dir "$data"
  [ -e "$work/--headless" ] && fail "a folder named --headless was made"
  # An output over one of the save folder's own files, whichever path names it.
  ln "$save/progress.db" "$work/hard"
  ln -s "$save/leaderboard.json" "$work/link"
  over() { row "$1 $2" 2 "velmora: $1 $2 would write over $save/$3, which the save folder keeps" "${@:4}" "$1" "$2"; }
  over --record "$save/progress.db" progress.db \
    "$velmora" --autoplay --headless --levels 1 --seed 1 --now 1767000000 "${at[@]}"
  over --record "$save/../save/progress.db-wal" progress.db-wal "$velmora" "${game[@]}" "${at[@]}"
  over --record "$save/progress.db-shm" progress.db-shm "$velmora" "${game[@]}" "${at[@]}"
  over --record "$work/hard" progress.db "$velmora" "${game[@]}" "${at[@]}"
  over --trace "$save/events.jsonl" events.jsonl "$velmora" "${game[@]}" "${at[@]}"
  over --trace "$work/link" leaderboard.json "$velmora" "${game[@]}" "${at[@]}"
  over --screenshot "$save/progress.lock" progress.lock "$velmora" --frames 2 "${at[@]}"
  rm "$work/hard" "$work/link"
  [ "$(cat "$save"/* | cksum)" = "$sum" ] || fail "a refused start changed the save"
  # Values only the start can judge.
  echo "not a folder" >"$work/file"
  named() { row "$1" 2 "velmora: $2" "${@:3}"; }
  named "--save-dir a file" "save folder $work/file (--save-dir) cannot be used: $work/file is not a folder" \
    "$velmora" "${game[@]}" --data-dir "$data" --save-dir "$work/file"
  named "--save-dir under a file" \
    "save folder $work/file/velmora (--save-dir) cannot be used: cannot create $work/file/velmora: Not a directory" \
    "$velmora" "${game[@]}" --data-dir "$data" --save-dir "$work/file/velmora"
  named "VELMORA_SAVE_DIR a file" "save folder $work/file (VELMORA_SAVE_DIR) cannot be used" \
    env VELMORA_SAVE_DIR="$work/file" "$velmora" "${game[@]}" --data-dir "$data"
  [ "$(cat "$work/file")" = "not a folder" ] || fail "the file named as the save folder was changed"
  named "--data-dir missing" "data folder $work/none (--data-dir) is not a folder" \
    "$velmora" "${game[@]}" --save-dir "$save" --data-dir "$work/none"
  named "--trace in a missing folder" "cannot open the trace file $work/none/trace.jsonl: No such file or directory" \
    "$velmora" "${game[@]}" "${at[@]}" --trace "$work/none/trace.jsonl"
  named "--trace a folder" "cannot open the trace file $work: Is a directory" \
    "$velmora" "${game[@]}" "${at[@]}" --trace "$work"
  row "--lang xx" 0 "velmora: --lang 'xx' names no language the game has; using English" \
    "$velmora" "${game[@]}" "${at[@]}" --lang xx
  kept
  # --record and --replay given bad files: Replay.sh.
  ;;
save)
  # Each row spoils progress.db of a save with progress in it, then starts the game.
  at=(--data-dir "$data" --save-dir "$save")
  fresh_save
  echo "this is not a database" | spoil
  row "not a database" 0 "could not be read (file is not a database); it was moved to $save/progress.db.broken-" \
    "$velmora" "${game[@]}" "${at[@]}"
  moved_whole
  fresh_save
  head -c 50 "$save/progress.db" | spoil
  row "cut short in its header" 0 "could not be read (database disk image is malformed); it was moved to" \
    "$velmora" "${game[@]}" "${at[@]}"
  moved_whole
  fresh_save
  head -c 4096 "$save/progress.db" | spoil
  row "cut short after a page" 0 "could not be read (database disk image is malformed); it was moved to" \
    "$velmora" "${game[@]}" "${at[@]}"
  moved_whole
  # An empty file is what the store makes itself before the first save.
  fresh_save
  : | spoil
  row "empty" 0 - "$velmora" "${game[@]}" "${at[@]}"
  [ "$(ls "$save" | grep -c broken)" = 0 ] || fail "an empty file was moved aside"
  # Another program holds the database locked all through the start: nothing is written over it.
  fresh_save
  mkfifo "$work/release"
  sqlite3 "$save/progress.db" "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; UPDATE kv SET value = value;" \
    ".shell touch $work/locked" ".shell read line <$work/release" "COMMIT;" >/dev/null &
  holder=$!
  for _ in $(seq 100); do [ -e "$work/locked" ] && break; sleep 0.1; done
  row "locked by another program" 0 \
    "cannot open $save/progress.db (database is locked); progress will not be kept this session." \
    "$velmora" "${game[@]}" "${at[@]}"
  echo >"$work/release"
  wait $holder
  kept
  # The save may not grow past a file size limit (the kernel refuses the write, as a full disk
  # would): the game plays its levels on, says so once, and what was saved before stays sound.
  fresh_save
  row "files may not grow (ulimit -f)" 0 \
    "(disk I/O error; files may not grow past 49152 bytes here (ulimit -f)); will try again at the next save." \
    bash -c 'trap "" XFSZ; ulimit -f 48; exec "$@"' - "$velmora" --headless --autoplay --levels 3 --seed 1 "${at[@]}"
  kept
  [ "$(sqlite3 "$save/progress.db" "PRAGMA integrity_check")" = ok ] || fail "the save is not sound after the failed saves"
  ;;
json)
  # The store catalogue is needed to start (exit code 2); the list of other games is not.
  for file in structure.store structure.applications; do
    if [ $file = structure.store ]; then code=2 tail=""; else code=0 tail="; no application is advertised"; fi
    for damage in cut deep huge empty array missing; do
      fresh_save
      rm -rf "$work/data"
      mkdir -p "$work/data"
      cp -r "$data/Json" "$data/Languages" "$work/data/"
      f=$work/data/Json/$file
      case $damage in
        cut) head -c 200 "$data/Json/$file" >"$f"; said="$f: malformed JSON at byte 200 (line " ;;
        deep) printf '{"a":%s1%s}' "$(printf '[%.0s' $(seq 64))" "$(printf ']%.0s' $(seq 64))" >"$f"
          said="$f: JSON nested deeper than 64 levels at byte 68 (line 1, column 69)" ;;
        huge) truncate -s 5M "$f"; said="$f: too large (5242880 bytes; at most 4194304 for a resource of its kind)" ;;
        empty) : >"$f"; said="$f: malformed JSON at byte 0 (line 1, column 1)" ;;
        array) echo '[]' >"$f"; said="$f: the top level is array, expected an object" ;;
        missing) rm "$f"; said="Json/$file: JSON resource not found in $work/data" ;;
      esac
      case $damage in deep | huge | array | missing) said=$said$tail ;; esac
      row "$file $damage" $code "velmora: $said" "$velmora" "${game[@]}" --save-dir "$save" --data-dir "$work/data"
      kept
    done
  done
  ;;
language)
  # A language file that cannot be used leaves the English texts, and says why.
  for damage in missing empty no-texts utf16 latin1 huge folder; do
    fresh_save
    rm -rf "$work/data"
    mkdir -p "$work/data"
    cp -r "$data/Json" "$data/Languages" "$work/data/"
    f=$work/data/Languages/French.txt
    file="language file Languages/French"
    case $damage in
      missing) rm "$f"; said="$file is missing or unreadable" ;;
      empty) : >"$f"; said="$file holds no texts" ;;
      no-texts) sed 's/=/ /' "$data/Languages/French.txt" >"$f"; said="$file holds no texts" ;;
      utf16) iconv -f UTF-8 -t UTF-16 "$data/Languages/French.txt" >"$f"; said="$file is not UTF-8 text (byte 0)" ;;
      latin1) printf 'NEXT=SUIVANT\nPLAY=JOU\311\n' >"$f"; said="$file is not UTF-8 text (byte 21)" ;;
      huge) truncate -s 5M "$f"; said="$f: too large (5242880 bytes; at most 4194304 for a resource of its kind)" ;;
      folder) rm "$f"; mkdir "$f"; said="$file is missing or unreadable" ;;
    esac
    row "French $damage" 0 "velmora: $said; showing English texts" \
      "$velmora" "${game[@]}" --save-dir "$save" --data-dir "$work/data" --lang French
    kept
  done
  ;;
data)
  # A data folder that is not one (a missing one is MissingDataDir.cmake's), or none at all.
  fresh_save
  at=(--save-dir "$save")
  echo "not a folder" >"$work/file"
  mkdir -p "$work/empty" "$work/pictures/Balls" "$work/alone"
  cp "$data"/Balls/* "$work/pictures/Balls/"
  cp "$velmora" "$work/alone/velmora"
  row "a file" 2 "velmora: data folder $work/file (--data-dir) is not a folder" \
    "$velmora" "${game[@]}" "${at[@]}" --data-dir "$work/file"
  row "an empty folder" 2 "velmora: data folder $work/empty (--data-dir) holds no game data" \
    "$velmora" "${game[@]}" "${at[@]}" --data-dir "$work/empty"
  row "VELMORA_DATA_DIR an empty folder" 2 "velmora: data folder $work/empty (VELMORA_DATA_DIR) holds no game data" \
    env VELMORA_DATA_DIR="$work/empty" "$velmora" "${game[@]}" "${at[@]}"
  row "pictures without the catalogue" 2 "velmora: Json/structure.store: JSON resource not found in $work/pictures" \
    "$velmora" "${game[@]}" "${at[@]}" --data-dir "$work/pictures"
  # The program alone in a folder, started from one without data/.
  row "none anywhere" 2 "velmora: no data folder found (--data-dir, VELMORA_DATA_DIR, data/ beside the program, share/velmora of its install prefix)" \
    env -u VELMORA_DATA_DIR "$work/alone/velmora" "${game[@]}" "${at[@]}"
  kept
  ;;
env)
  # Where the saves go without VELMORA_SAVE_DIR: XDG_DATA_HOME if absolute, else HOME, else the
  # password file's home. A start must find the progress the one before saved there.
  mkdir -p "$work/home" "$work/xdg"
  plain=(env -u VELMORA_SAVE_DIR -u XDG_DATA_HOME -u HOME)
  save=$work/home/.local/share/velmora
  row "XDG_DATA_HOME relative" 0 - "${plain[@]}" HOME="$work/home" XDG_DATA_HOME=relative/xdg "$velmora" "${game[@]}" --data-dir "$data"
  [ -e "$save/progress.db" ] || fail "a relative XDG_DATA_HOME was not ignored: no $save/progress.db"
  [ -e "$work/relative" ] && fail "a relative XDG_DATA_HOME made $work/relative"
  sqlite3 "$save/progress.db" "INSERT INTO kv VALUES ('bad.marker', 4242)"
  row "XDG_DATA_HOME unset" 0 - "${plain[@]}" HOME="$work/home" "$velmora" "${game[@]}" --data-dir "$data"
  kept
  row "HOME unset" 0 - "${plain[@]}" XDG_DATA_HOME="$work/xdg" "$velmora" "${game[@]}" --data-dir "$data"
  [ -e "$work/xdg/velmora/progress.db" ] || fail "HOME unset: no $work/xdg/velmora/progress.db"
  # No usable HOME nor XDG_DATA_HOME: the password file's home, here nobody's, which cannot be
  # made. Only root can become nobody; the saves of the user running the tests are never touched.
  nobody_home=$(getent passwd nobody | cut -d: -f6)
  as_nobody=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
  why=""
  if [ "$(id -u)" != 0 ]; then
    why="only root can become nobody"
  elif ! command -v setpriv >/dev/null; then
    why="setpriv is missing"
  elif [ -z "$nobody_home" ] || [ -e "$nobody_home" ]; then
    why="nobody's home '$nobody_home' is there (or none is set); these rows need one that cannot be made"
  else
    # The build folder may be where nobody cannot reach (under a home of mode 0700): what the rows
    # run is copied to a folder of its own that nobody can read.
    reach=$(mktemp -d "${TMPDIR:-/tmp}/velmora-as-nobody-XXXXXX")
    trap 'rm -rf "$reach"' EXIT
    cp "$velmora" "$reach/velmora" && cp -r "$data" "$reach/data" && chmod -R a+rX "$reach"
    # Through env(1), as the rows start it: setpriv itself may still reach a folder nobody cannot.
    probe=$(cd / && "${as_nobody[@]}" env "$reach/velmora" --version 2>&1) ||
      why="nobody cannot run $reach/velmora: $probe"
  fi
  if [ -n "$why" ]; then
    echo "skip no HOME nor XDG_DATA_HOME: $why"
  else
    for how in "-u HOME" "HOME=relative"; do
      row "no XDG_DATA_HOME, $how" 0 \
        "velmora: the save folder cannot be used: cannot create $nobody_home: Permission denied; progress will not be kept this session." \
        "${as_nobody[@]}" "${plain[@]}" $how "$reach/velmora" "${game[@]}" --data-dir "$reach/data"
    done
  fi
  # A save folder the player cannot write (root writes past permission bits: as root the folder
  # is nobody's, and nobody plays) is read, said so, and left as it was.
  as_player=() player_velmora=$velmora player_data=$data ro_home=$work/ro-home
  if [ "$(id -u)" = 0 ]; then
    as_player=("${as_nobody[@]}")
    # nobody plays a copy it can reach, on a home it can reach, as in the rows above.
    if [ -z "${reach:-}" ]; then
      reach=$(mktemp -d "${TMPDIR:-/tmp}/velmora-as-nobody-XXXXXX")
      trap 'rm -rf "$reach"' EXIT
      cp "$velmora" "$reach/velmora" && cp -r "$data" "$reach/data" && chmod -R a+rX "$reach"
    fi
    player_velmora=$reach/velmora player_data=$reach/data ro_home=$reach/ro-home
  fi
  save=$ro_home/.local/share/velmora
  fresh_save
  [ "$(id -u)" = 0 ] && chown -R nobody:nogroup "$ro_home"
  chmod 0555 "$save"
  sum=$(cd "$save" && ls -l --time-style=+%s.%N && cat -- * | cksum)
  if [ "$(id -u)" != 0 ] || (cd / && "${as_player[@]}" env "$player_velmora" --version >/dev/null 2>&1); then
    row "a save folder that cannot be written" 0 \
      "velmora: the save folder $save cannot be written; its progress is shown as it stands and will not be kept this session." \
      "${as_player[@]}" "${plain[@]}" HOME="$ro_home" "$player_velmora" "${game[@]}" --data-dir "$player_data"
    [ "$(cd "$save" && ls -l --time-style=+%s.%N && cat -- * | cksum)" = "$sum" ] || fail "the folder that cannot be written was changed"
  else
    echo "skip a save folder that cannot be written: nobody may not run velmora here"
  fi
  chmod 0700 "$save"
  kept
  ;;
display)
  # No display to show the window on: refused at once, not played unseen on a driver that shows
  # nothing, unless SDL_VIDEODRIVER names such a driver. Nothing saved before is lost.
  fresh_save
  at=(--data-dir "$data" --save-dir "$save")
  bare=(env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
  said="velmora: cannot open a window: no display (use --headless, or run under a display)"
  row "no display" 2 "$said" "${bare[@]}" "$velmora" --frames 2 "${at[@]}"
  row "an empty DISPLAY" 2 "$said" "${bare[@]}" DISPLAY= "$velmora" --frames 2 "${at[@]}"
  row "a DISPLAY with no server" 2 "$said" "${bare[@]}" DISPLAY=:65000 "$velmora" --frames 2 "${at[@]}"
  # Named, the driver is taken: the dummy one then has no OpenGL to give.
  row "SDL_VIDEODRIVER=dummy" 1 "velmora: cannot open a window: no OpenGL context could be made" \
    "${bare[@]}" SDL_VIDEODRIVER=dummy "$velmora" --frames 2 "${at[@]}"
  row "--headless needs none" 0 - "${bare[@]}" "$velmora" --headless --frames 2 "${at[@]}"
  kept
  ;;
*)
  echo "BadInput: unknown kind $kind"
  exit 1
  ;;
esac
exit $failed
