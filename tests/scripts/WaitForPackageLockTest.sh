#!/usr/bin/env bash
# The setup script's wait for another package install, against lock files of the test's own held
# by processes of the test (as the package manager holds its own: fcntl locks; and flock ones):
# nothing of the machine's package manager is touched. Then setup itself, with stand-ins for the
# package tools, waits before each package manager call. Arguments: the wait script, setup.
set -uo pipefail

wait_script=$1
setup_script=$2
folder=$(mktemp -d)
holders=()
failures=0
finish() {
  local pid
  for pid in "${holders[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  rm -rf "$folder"
}
trap finish EXIT

fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}

# Holds a lock on the file for the seconds given, of the kind given ("fcntl" or "flock"), and
# returns once it is held.
hold() {
  local kind=$1 file=$2 seconds=$3 ready="$folder/ready.$RANDOM"
  if [ "$kind" = fcntl ]; then
    python3 -c 'import fcntl, sys, time
f = open(sys.argv[1], "a")
fcntl.lockf(f, fcntl.LOCK_EX)
open(sys.argv[2], "w").close()
time.sleep(float(sys.argv[3]))' "$file" "$ready" "$seconds" &
  else
    flock "$file" sh -c 'touch "$1"; sleep "$2"' sh "$ready" "$seconds" &
  fi
  holders+=($!)
  for _ in $(seq 100); do [ -e "$ready" ] && return 0; sleep 0.05; done
  fail "the $kind lock on $file was never held"
}

# Runs the wait; sets status, seconds (whole, elapsed) and said (its standard error).
run_wait() {
  local started=$SECONDS
  said=$(VX_PACKAGE_LOCK_WAIT=$bound "$wait_script" "$@" 2>&1 >/dev/null)
  status=$?
  seconds=$((SECONDS - started))
}

frontend="$folder/lock-frontend"
lists="$folder/lists lock" # a space in a path changes nothing
other="$folder/other"
touch "$frontend" "$lists" "$other"

# Nothing held, or a lock on another file, or a lock file that is not there: no wait, no word.
bound=5
run_wait "$frontend" "$lists" "$folder/missing"
[ "$status" -eq 0 ] && [ -z "$said" ] && [ "$seconds" -le 1 ] || fail "free: $status after ${seconds}s: '$said'"
hold fcntl "$other" 30
run_wait "$frontend" "$lists"
[ "$status" -eq 0 ] && [ -z "$said" ] && [ "$seconds" -le 1 ] || fail "other file: $status after ${seconds}s: '$said'"

for kind in fcntl flock; do
  # Released while it waits: it goes on, having said once that it waits.
  bound=20
  hold "$kind" "$lists" 3
  run_wait "$frontend" "$lists"
  [ "$status" -eq 0 ] || fail "$kind released: status $status: '$said'"
  [ "$seconds" -ge 2 ] && [ "$seconds" -le 10 ] || fail "$kind released: ended after ${seconds}s"
  [ "$(printf '%s\n' "$said" | wc -l)" -eq 1 ] && [[ $said == "setup: waiting for another package install to finish"*"$lists"* ]] ||
    fail "$kind released: said '$said'"

  # Held past the bound: it fails after the bound with one line naming the lock.
  bound=2
  hold "$kind" "$frontend" 30
  run_wait "$frontend" "$lists"
  [ "$status" -eq 1 ] || fail "$kind held: status $status"
  [ "$seconds" -ge 2 ] && [ "$seconds" -le 5 ] || fail "$kind held: ended after ${seconds}s"
  mapfile -t lines <<<"$said"
  [ "${#lines[@]}" -eq 2 ] && [[ ${lines[0]} == "setup: waiting for another package install"* ]] &&
    [ "${lines[1]}" = "setup: another package install still holds $frontend after 2 s; try again once it has finished" ] ||
    fail "$kind held: said '$said'"
  for pid in "${holders[@]}"; do kill "$pid" 2>/dev/null; wait "$pid" 2>/dev/null; done
  holders=()
done

# A bound that is not a number is refused, not taken as no bound.
bound=soon
run_wait "$frontend"
[ "$status" -eq 2 ] && [[ $said == *"VX_PACKAGE_LOCK_WAIT"* ]] || fail "bad bound: $status '$said'"

# Setup, with every package missing: it waits before each call of the package manager and gives
# it the same bound for a lock taken in between.
mkdir -p "$folder/scripts" "$folder/bin"
cp "$setup_script" "$folder/scripts/setup"
calls="$folder/calls"
for tool in wait_for_package_lock:scripts bin/apt-get:. bin/sudo:.; do
  name=${tool%%:*}
  where=${tool#*:}
  [ "$where" = scripts ] && name=scripts/$name
  printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "${name##*/}" "$calls" >"$folder/$name"
  chmod +x "$folder/$name"
done
printf '#!/bin/sh\nexit 1\n' >"$folder/bin/dpkg-query"
chmod +x "$folder/bin/dpkg-query"
VX_PACKAGE_LOCK_WAIT=7 PATH="$folder/bin:$PATH" bash "$folder/scripts/setup" >/dev/null 2>&1 || fail "setup: status $?"
mapfile -t made <"$calls"
expected_update="apt-get -o DPkg::Lock::Timeout=7 update -qq"
[ "${#made[@]}" -ge 4 ] && [ "${made[0]}" = "wait_for_package_lock " ] &&
  [[ ${made[1]} == *"$expected_update" ]] && [ "${made[2]}" = "wait_for_package_lock " ] &&
  [[ ${made[3]} == *"apt-get -o DPkg::Lock::Timeout=7 install -y -qq --no-install-recommends build-essential "* ]] ||
  fail "setup called: $(printf '[%s] ' "${made[@]}")"

[ "$failures" -eq 0 ] && echo "all passed"
exit $(( failures > 0 ))
