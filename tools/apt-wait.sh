# Sourced by tools/setup.sh and tools/fresh-root.sh. apt_waiting COMMAND...: runs an apt-get command line,
# and while it fails because another program holds the package manager's lock (another apt, or unattended
# upgrades on a new machine), waits and runs it again, up to DI3_APT_LOCK_WAIT seconds (default 900).
# Any other failure is returned at once, with apt-get's messages. Bash alone, and sleep while it waits.
apt_waiting() {
  local limit=${DI3_APT_LOCK_WAIT:-900} start=$SECONDS told= status err line
  while :; do
    # The command's standard error is kept to be read; its standard output goes where it went.
    status=0
    { err=$("$@" 2>&1 1>&3 3>&-); } 3>&1 || status=$?
    if ((status != 0)) && [[ $err == *"Could not get lock"* ]] && ((SECONDS - start < limit)); then
      if [ -z "$told" ]; then
        while IFS= read -r line; do
          [[ $line == *"Could not get lock"* ]] && break
        done <<<"$err"
        echo "waiting up to ${limit}s for the package manager: $line" >&2
        told=1
      fi
      sleep 3
      continue
    fi
    [ -z "$err" ] || printf '%s\n' "$err" >&2
    return "$status"
  done
}
