#!/usr/bin/env bash
# Times the program from its start to the end of its start-up against its floor, in alternation so that a
# busy machine slows both alike: `di3 --quit-after-startup` ends once the explorer is shown with its tree
# and file list filled and its first paint done; bench_two_trees (two_trees.cpp) is a minimal Qt program
# that shows two trees with as many rows and ends after its first paint. Drive E: holds 20 folders and 200
# music files. Prints the medians of RUNS runs each (default 21) in milliseconds and their ratio.
#
#   bench/startup.sh [path/to/di3 [path/to/bench_two_trees]]
#
# Both default to the bench preset's build. Runs under the offscreen platform unless QT_QPA_PLATFORM or
# DISPLAY says otherwise.
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${1:-build/bench/src/app/di3/di3}
floor=${2:-build/bench/bench/bench_two_trees}
. bench/lib.sh
require_built "$bin" "$floor"
runs=${RUNS:-21}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/c"
for i in $(seq 0 19); do mkdir -p "$tmp/e/Folder $i/Sub"; done
for i in $(seq -w 0 199); do : > "$tmp/e/Track $i.mp3"; done
: > "$tmp/di3.ini"
export DI3_DRIVES="C=$tmp/c;E=$tmp/e" DI3_CONFIG="$tmp/di3.ini"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

program=()
reference=()
for _ in $(seq "$runs"); do
    program+=("$(run_us "$bin" --quit-after-startup)")
    reference+=("$(run_us "$floor")")
done
p=$(printf '%s\n' "${program[@]}" | median)
r=$(printf '%s\n' "${reference[@]}" | median)
awk -v p="$p" -v r="$r" -v n="$runs" 'BEGIN {
    printf "start-up to the filled window: %.1f ms; two trees: %.1f ms; ratio %.2f (medians of %d runs)\n",
           p / 1000, r / 1000, p / r, n }'
