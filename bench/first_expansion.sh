#!/usr/bin/env bash
# The first expansion of a folder of 5,000 subfolders in a fresh process, timed as whole processes in
# alternation: `di3 --quit-after-startup 'E:\Big\Sub0'` opens the explorer with Big expanded to show
# Sub0 and ends once its file list is shown; the same start-up showing `E:\Small\Sub0` (a folder of one
# subfolder) is subtracted, which leaves the expansion, against `ls -f` of Big. Prints the medians of RUNS
# runs each (default 21) in milliseconds and the ratio of the difference to `ls -f`.
#
#   bench/first_expansion.sh [path/to/di3]
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${1:-build/bench/src/app/di3/di3}
. bench/lib.sh
require_built "$bin"
runs=${RUNS:-21}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir -p "$tmp/c" "$tmp/e/Big" "$tmp/e/Small/Sub0"
(cd "$tmp/e/Big" && seq -f 'Sub%g' 0 4999 | xargs mkdir)
: > "$tmp/di3.ini"
export DI3_DRIVES="C=$tmp/c;E=$tmp/e" DI3_CONFIG="$tmp/di3.ini"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

big=()
small=()
ls=()
for _ in $(seq "$runs"); do
    big+=("$(run_us "$bin" --quit-after-startup 'E:\Big\Sub0')")
    small+=("$(run_us "$bin" --quit-after-startup 'E:\Small\Sub0')")
    ls+=("$(run_us ls -f "$tmp/e/Big")")
done
b=$(printf '%s\n' "${big[@]}" | median)
s=$(printf '%s\n' "${small[@]}" | median)
l=$(printf '%s\n' "${ls[@]}" | median)
awk -v b="$b" -v s="$s" -v l="$l" -v n="$runs" 'BEGIN {
    printf "showing Big: %.1f ms; showing Small: %.1f ms; the expansion: %.1f ms; ls -f: %.1f ms; ratio %.2f (medians of %d runs)\n",
           b / 1000, s / 1000, (b - s) / 1000, l / 1000, (b - s) / l, n }'
