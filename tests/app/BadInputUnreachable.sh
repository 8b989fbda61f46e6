#!/usr/bin/env bash
# The env rows of BadInput.sh from a build folder that nobody may enter (as one under a home of
# mode 0700): the rows that run the game as nobody still run and pass.
#   BadInputUnreachable.sh VELMORA DATA WORK
set -uo pipefail
velmora=$1 data=$2 work=$3
rm -rf "$work"
mkdir -p "$work"
chmod 0700 "$work"
mkdir "$work/build"
cp "$velmora" "$work/build/velmora" && cp -r "$data" "$work/build/data" || exit 1
out=$("$(dirname "$0")/BadInput.sh" "$work/build/velmora" "$work/build/data" "$work/build/work" env 2>&1)
code=$?
echo "$out"
rm -rf "$work"
[ $code = 0 ] || exit 1
case $out in *"nobody cannot run"*) echo "FAIL the rows as nobody were skipped"; exit 1 ;; esac
exit 0
