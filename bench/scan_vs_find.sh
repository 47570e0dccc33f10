#!/bin/sh
# Times `di3-cli scan` of a generated tree of 100,000 files in 5,000 folders against `find DIR -type f` on
# the same tree, alternating the two, and prints the ratio of the best times (goal: at most 1.3).
#   bench/scan_vs_find.sh [PATH-TO-di3-cli] [ROUNDS]
# The tree is made once in $DI3_BENCH_TREE (default /tmp/di3-scan-tree) and reused.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bench/src/app/cli/di3-cli}
rounds=${2:-5}
tree=${DI3_BENCH_TREE:-/tmp/di3-scan-tree}

[ -x "$cli" ] || { echo "no di3-cli at $cli (build it with DI3_BUILD_BENCH=ON in build/bench)" >&2; exit 1; }

if [ ! -f "$tree/.complete" ]; then
    rm -rf "$tree"
    mkdir -p "$tree"
    # 50 artists x 100 albums = 5,000 folders, 20 files each: 12 mp3, 2 wav, 1 wma, 1 m3u, 4 others.
    awk -v t="$tree" 'BEGIN {
        for (a = 0; a < 50; a++) for (b = 0; b < 100; b++) print t "/artist" a "/album" b
    }' | xargs mkdir -p
    awk -v t="$tree" 'BEGIN {
        split("mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 wav wav wma m3u jpg txt nfo MP3", ext, " ")
        for (a = 0; a < 50; a++) for (b = 0; b < 100; b++) for (f = 1; f <= 20; f++)
            print t "/artist" a "/album" b "/track" f "." ext[f]
    }' | xargs touch
    touch "$tree/.complete"
fi

now() { date +%s%N; }
best_scan=0
best_find=0
for i in $(seq "$rounds"); do
    t0=$(now)
    DI3_DRIVES="T=$tree" DI3_CONFIG=/nonexistent "$cli" scan 'T:\' >/tmp/di3-scan-out.json
    t1=$(now)
    find "$tree" -type f >/tmp/di3-find-out.txt
    t2=$(now)
    scan=$((t1 - t0))
    found=$((t2 - t1))
    [ "$best_scan" -eq 0 ] || [ "$scan" -lt "$best_scan" ] && best_scan=$scan
    [ "$best_find" -eq 0 ] || [ "$found" -lt "$best_find" ] && best_find=$found
done
files=$(wc -l </tmp/di3-find-out.txt)
results=$(($(wc -l </tmp/di3-scan-out.json) - 1))
echo "files: $files (find), results listed by di3-cli: $results"
echo "last line: $(tail -n 1 /tmp/di3-scan-out.json)"
awk -v s="$best_scan" -v f="$best_find" 'BEGIN {
    printf "di3-cli scan: %.1f ms   find -type f: %.1f ms   ratio: %.2f (goal <= 1.3)\n", s / 1e6, f / 1e6, s / f
}'
