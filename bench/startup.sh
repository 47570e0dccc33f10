#!/usr/bin/env bash
# Times the program from its start to the end of its start-up: `di3 --quit-after-startup` ends once the
# explorer is shown with its tree and file list filled and its first paint done. Drive E: holds 20 folders
# and 200 music files. Prints the median and the fastest of RUNS runs (default 15) in milliseconds.
#
#   bench/startup.sh [path/to/di3]
#
# Runs under the offscreen platform unless QT_QPA_PLATFORM or DISPLAY says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${1:-}
if [ -z "$bin" ]; then
    for b in build/h-player-bench/src/app/di3/di3 build/release/src/app/di3/di3 build/dev/src/app/di3/di3; do
        if [ -x "$b" ]; then bin=$b; break; fi
    done
fi
[ -x "$bin" ] || { echo "di3 not built (pass its path as the first argument)" >&2; exit 1; }
runs=${RUNS:-15}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/c"
for i in $(seq 0 19); do mkdir -p "$tmp/e/Folder $i/Sub"; done
for i in $(seq -w 0 199); do : > "$tmp/e/Track $i.mp3"; done
: > "$tmp/di3.ini"
export DI3_DRIVES="C=$tmp/c;E=$tmp/e" DI3_CONFIG="$tmp/di3.ini"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

times=()
for _ in $(seq "$runs"); do
    a=$(date +%s%N)
    "$bin" --quit-after-startup >/dev/null 2>&1
    b=$(date +%s%N)
    times+=($(( (b - a) / 1000000 )))
done
sorted=($(printf '%s\n' "${times[@]}" | sort -n))
echo "start-up to the filled window: median ${sorted[$((runs / 2))]} ms, fastest ${sorted[0]} ms ($runs runs, $bin)"
