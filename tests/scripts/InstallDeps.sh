#!/usr/bin/env bash
# scripts/install-deps --dry-run on package lists of our own: it says what it would install, or
# that every package is present, and never installs anything.
#   InstallDeps.sh SCRIPT WORK
set -uo pipefail
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work"
failed=0
# check WHAT EXPECTED LIST...: the dry run over a list of LIST prints EXPECTED (a plain string).
check() {
  local what=$1 expected=$2
  shift 2
  printf '# a comment line\n\n' >"$work/list"
  printf '%s\n' "$@" >>"$work/list"
  local out
  out=$("$script" --dry-run "$work/list" 2>&1)
  local code=$?
  [ $code = 0 ] || { echo "FAIL $what: exit code $code: $out"; failed=1; }
  case $out in *"$expected"*) echo "ok   $what" ;; *) echo "FAIL $what: does not say '$expected': $out"; failed=1 ;; esac
}
# dpkg and bash are on every Debian system that can run the script at all.
check "all present" "all 2 packages present" dpkg bash
check "one missing" "velmora needs 1 package(s) that are not installed: velmora-no-such-package" \
  dpkg velmora-no-such-package bash
check "one missing, the command" "would run: apt-get install -y -qq --no-upgrade --no-install-recommends velmora-no-such-package" \
  velmora-no-such-package
exit $failed
