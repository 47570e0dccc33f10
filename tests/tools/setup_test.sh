#!/usr/bin/env bash
# tools/setup.sh against stand-ins for dpkg-query, apt-get, sudo, id and sleep, with nothing else on PATH.
#   tests/tools/setup_test.sh [path/to/setup.sh]
set -uo pipefail
setup=${1:-$(cd "$(dirname "$0")/../.." && pwd)/tools/setup.sh}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bin=$work/bin
mkdir -p "$bin"
ln -s "$(command -v env)" "$bin/env"

# dpkg-query -W -f=FORMAT PKG...: packages in $work/installed are installed, those in $work/known are known
# but not installed; any other is unknown to dpkg, which makes it exit 1 as the real one does. The stand-ins
# see the same bare PATH, so they use nothing but bash.
cat >"$bin/dpkg-query" <<'STAND_IN'
#!/bin/bash
shift 2
printf '%s\n' "$@" >"$WORK/queried"
declare -A state=()
while read -r p; do state[$p]="install ok installed"; done <"$WORK/installed"
while read -r p; do state[$p]="unknown ok not-installed"; done <"$WORK/known"
status=0
for p in "$@"; do
  if [ -n "${state[$p]:-}" ]; then echo "${state[$p]} $p"
  else echo "dpkg-query: no packages found matching $p" >&2; status=1
  fi
done
exit $status
STAND_IN
# apt-get fails as when another program holds the package manager's lock as many times as $WORK/locked says.
cat >"$bin/apt-get" <<'STAND_IN'
#!/bin/bash
echo "apt-get $* as ${RUN_AS:-root} frontend=${DEBIAN_FRONTEND:-}" >>"$WORK/calls"
locked=$(<"$WORK/locked")
if [ "$locked" -gt 0 ]; then
  echo $((locked - 1)) >"$WORK/locked"
  echo "E: Could not get lock /var/lib/dpkg/lock-frontend. It is held by process 4242 (unattended-upgr)" >&2
  echo "E: Unable to acquire the dpkg frontend lock (/var/lib/dpkg/lock-frontend), is another process using it?" >&2
  exit 100
fi
if [ "$1" = install ] && [ -n "${APT_FAILS:-}" ]; then echo "E: Unable to locate package x" >&2; exit 100; fi
exit 0
STAND_IN
cat >"$bin/sudo" <<'STAND_IN'
#!/bin/bash
RUN_AS=sudo exec "$@"
STAND_IN
cat >"$bin/id" <<'STAND_IN'
#!/bin/bash
echo "$UID_IS"
STAND_IN
cat >"$bin/sleep" <<'STAND_IN'
#!/bin/bash
echo "sleep $*" >>"$WORK/slept"
STAND_IN
chmod +x "$bin"/*

passed=0
failed=0
check() { # name, condition...
  local name=$1
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name: $*"; fi
}

# run CASE UID SUDO(yes|no) APT_FAILS(yes|no): runs setup.sh on the stand-ins, leaving status, out, err.
run() {
  rm -f "$work/calls" "$work/queried" "$work/slept" "$bin/sudo.off"
  [ -f "$work/locked" ] || echo 0 >"$work/locked"
  [ "$3" = no ] && mv "$bin/sudo" "$bin/sudo.off"
  WORK=$work UID_IS=$2 APT_FAILS=$([ "$4" = yes ] && echo 1) PATH=$bin \
    /bin/bash "$setup" >"$work/out" 2>"$work/err"
  status=$?
  [ -f "$bin/sudo.off" ] && mv "$bin/sudo.off" "$bin/sudo"
  out=$(cat "$work/out")
  err=$(cat "$work/err")
  calls=$(cat "$work/calls" 2>/dev/null || true)
  slept=$(cat "$work/slept" 2>/dev/null || true)
  rm -f "$work/locked"
}
all() { cat "$work/queried"; }
only() { : >"$work/installed"; : >"$work/known"; [ $# -gt 0 ] && printf '%s\n' "$@" >"$work/installed"; true; }

# Learn the package list from the first query.
only
run list 0 yes no
mapfile -t packages <"$work/queried"
check "the script names packages" test ${#packages[@]} -gt 5

# Everything installed: nothing to do, nothing said.
only "${packages[@]}"
run all-installed 0 yes no
check "all installed: exit 0" test $status -eq 0
check "all installed: no apt-get" test -z "$calls"
check "all installed: silent" test -z "$out$err"

# Two missing, one of them known to dpkg but removed: exactly those two are installed, as root.
only "${packages[@]:2}"
echo "${packages[0]}" >"$work/known"
run some-missing 0 yes no
check "some missing: exit 0" test $status -eq 0
check "some missing: one line before apt-get" test "$out" = "setup: installing ${packages[0]} ${packages[1]}"
check "some missing: update, then install of exactly those" test "$calls" = \
  "apt-get update -qq as root frontend=noninteractive
apt-get install -y -qq --no-install-recommends ${packages[0]} ${packages[1]} as root frontend=noninteractive"

# A fresh machine: dpkg knows none of them.
only
run none-installed 0 no no
check "none installed: exit 0" test $status -eq 0
check "none installed: every package" test "$(tail -n 1 <<<"$calls")" = \
  "apt-get install -y -qq --no-install-recommends ${packages[*]} as root frontend=noninteractive"

# Not root: through sudo when it exists...
only "${packages[@]:1}"
run user-with-sudo 1000 yes no
check "user with sudo: exit 0" test $status -eq 0
check "user with sudo: both apt-get calls through sudo" test "$(grep -c ' as sudo ' <<<"$calls")" -eq 2

# ...and without it, a clear message and nothing run.
run user-without-sudo 1000 no no
check "user without sudo: fails" test $status -ne 0
check "user without sudo: no apt-get" test -z "$calls"
check "user without sudo: names the command to run as root" grep -q "run as root: bash .*setup.sh" <<<"$err"
check "user without sudo: names the missing package" grep -q "${packages[0]}" <<<"$err"

# A failing apt-get stops the set-up with its message.
run apt-fails 0 yes yes
check "apt failing: non-zero exit" test $status -ne 0
check "apt failing: apt's message" grep -q "Unable to locate package" <<<"$err"
check "apt failing: says which step failed" grep -q "apt-get install failed" <<<"$err"

# Another apt or unattended upgrades hold the lock for a while: the set-up says so once, waits and goes on.
only "${packages[@]:1}"
echo 3 >"$work/locked"
run lock-held 0 yes no
check "lock held: exit 0" test $status -eq 0
check "lock held: says once that it waits, naming the holder" test "$(grep -c 'waiting up to .*unattended-upgr' <<<"$err")" -eq 1
check "lock held: apt's lock messages not repeated" test -z "$(grep '^E: ' <<<"$err")"
check "lock held: waited between the tries" test "$(grep -c '^sleep ' <<<"$slept")" -eq 3
check "lock held: tried again until it got the lock" test "$(grep -c 'apt-get update' <<<"$calls")" -eq 4
check "lock held: then installed" grep -q "apt-get install .* ${packages[0]} as root" <<<"$calls"

# ...and past the time allowed it fails with apt's message.
only "${packages[@]:1}"
echo 1000 >"$work/locked"
DI3_APT_LOCK_WAIT=0 run lock-held-too-long 0 yes no
check "lock held too long: fails" test $status -ne 0
check "lock held too long: apt's message" grep -q "Could not get lock" <<<"$err"
check "lock held too long: says which step failed" grep -q "apt-get update failed" <<<"$err"
check "lock held too long: no install" test -z "$(grep 'apt-get install' <<<"$calls")"

echo "$passed passed, $failed failed"
[ $failed -eq 0 ]
