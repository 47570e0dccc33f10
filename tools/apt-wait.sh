# Sourced by tools/setup.sh and tools/fresh-root.sh. apt_waiting COMMAND...: runs an apt-get command line,
# and while it fails because another program holds the package manager's lock (another apt, or unattended
# upgrades on a new machine), waits and runs it again, up to DI3_APT_LOCK_WAIT seconds (default 900).
# Any other failure is returned at once, with apt-get's messages.
apt_waiting() {
  local limit=${DI3_APT_LOCK_WAIT:-900} start=$SECONDS told= status err
  err=$(mktemp)
  while :; do
    status=0
    "$@" 2>"$err" || status=$?
    if [ "$status" -ne 0 ] && grep -q 'Could not get lock' "$err" && ((SECONDS - start < limit)); then
      if [ -z "$told" ]; then
        echo "waiting up to ${limit}s for the package manager: $(grep -m 1 'Could not get lock' "$err")" >&2
        told=1
      fi
      sleep 3
      continue
    fi
    cat "$err" >&2
    rm -f "$err"
    return "$status"
  done
}
