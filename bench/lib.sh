# Sourced by the benchmark scripts.

# require_built PROGRAM...: ends the script when one of the programs has not been built.
require_built() {
    local b
    for b in "$@"; do
        [ -x "$b" ] || { echo "$b not built (cmake --preset bench && cmake --build --preset bench)" >&2; exit 1; }
    done
}

# require_fuse: ends the script where no FUSE file system can be mounted.
require_fuse() {
    [ -e /dev/fuse ] || { echo "no /dev/fuse here" >&2; exit 1; }
    command -v fusermount3 >/dev/null || { echo "fusermount3 is missing (apt-get install fuse3)" >&2; exit 1; }
}

# mount_share DELAYFS TREE DELAY_US: mounts TREE read-only through the delaying file system on $mnt, inside
# the new temporary folder $tmp; at exit the mount and the folder go.
mount_share() {
    tmp=$(mktemp -d)
    mnt=$tmp/share
    mkdir "$mnt"
    trap 'fusermount3 -u "$mnt" 2>/dev/null || true; rm -rf "$tmp"' EXIT
    "$1" -d "$3" "$2" "$mnt" -o ro,max_threads=64
}

# run_ms COMMAND...: runs the command with its output to $OUT and prints the milliseconds it took.
run_ms() {
    local a b
    a=$EPOCHREALTIME
    "$@" >"$OUT"
    b=$EPOCHREALTIME
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.1f\n", (b - a) * 1000 }'
}

# run_us COMMAND...: runs the command with its output discarded and prints the microseconds it took.
run_us() {
    local a b
    a=$(date +%s%N)
    "$@" >/dev/null 2>&1
    b=$(date +%s%N)
    echo $(( (b - a) / 1000 ))
}

# median: the median of the numbers on standard input, one a line.
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# delayfs_trips MOUNT: the round trips bench_delayfs has answered so far (lookups, getattrs and readdirs).
delayfs_trips() { awk '{ print $2 + $4 }' "$1/.delayfs_calls"; }
