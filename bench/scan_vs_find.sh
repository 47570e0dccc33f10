#!/bin/sh
# Times `di3-cli scan` of a generated tree of 1,000,000 files in 50,000 folders against `find DIR -type f`
# and `bfs DIR -type f` on the same tree, in alternation, and prints the median of each, the ratios and
# the scan's peak memory (goals: at most 1.0 times find, at most 50 MB).
#   bench/scan_vs_find.sh [PATH-TO-di3-cli] [ROUNDS]
# Needs GNU time (/usr/bin/time) and bfs (Debian's package bfs) besides find.
# The tree is made once in $DI3_BENCH_TREE (default /tmp/di3-scan-tree-1m) and reused. DISTINCT=1 makes
# 16 of each folder's 20 files names of their own (800,000 distinct names, all of them mp3), in its own
# tree (default /tmp/di3-scan-tree-1m-distinct): the scan's output then holds a name's texts once per run.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bench/src/app/cli/di3-cli}
rounds=${2:-5}
distinct=${DISTINCT:-0}
if [ "$distinct" = 1 ]; then
    tree=${DI3_BENCH_TREE:-/tmp/di3-scan-tree-1m-distinct}
else
    tree=${DI3_BENCH_TREE:-/tmp/di3-scan-tree-1m}
fi

[ -x "$cli" ] || { echo "no di3-cli at $cli (cmake --preset bench && cmake --build --preset bench)" >&2; exit 1; }
command -v bfs >/dev/null || { echo "bfs is missing (apt-get install bfs)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is missing (apt-get install time)" >&2; exit 1; }

if [ ! -f "$tree/.complete" ]; then
    rm -rf "$tree"
    mkdir -p "$tree"
    # 500 artists x 100 albums = 50,000 folders, 20 files each: 12 mp3, 2 wav, 1 wma, 1 m3u, 4 others.
    awk -v t="$tree" 'BEGIN {
        for (a = 0; a < 500; a++) for (b = 0; b < 100; b++) print t "/artist" a "/album" b
    }' | xargs mkdir -p
    awk -v t="$tree" -v distinct="$distinct" 'BEGIN {
        split("mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 wav wav wma m3u jpg txt nfo MP3", ext, " ")
        for (a = 0; a < 500; a++) for (b = 0; b < 100; b++) for (f = 1; f <= 20; f++)
            if (distinct == 1 && f <= 16) printf "%s/artist%d/album%d/Song %d %d %d.mp3\n", t, a, b, a, b, f
            else if (distinct == 1) print t "/artist" a "/album" b "/track" f ".mp3"
            else print t "/artist" a "/album" b "/track" f "." ext[f]
    }' | xargs -d '\n' touch
    touch "$tree/.complete"
fi

out=${TMPDIR:-/tmp}/di3-scan-bench.$$
trap 'rm -f "$out".*' EXIT
# Milliseconds of one run of the command, its output to "$out.txt" and GNU time's figures to "$out.time".
timed() {
    /usr/bin/time -f '%e %M' -o "$out.time" "$@" >"$out.txt"
    awk '{ printf "%d\n", $1 * 1000 }' "$out.time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$out.scan"
: >"$out.find"
: >"$out.bfs"
: >"$out.peak"
for i in $(seq "$rounds"); do
    DI3_DRIVES="T=$tree" DI3_CONFIG=/nonexistent timed "$cli" scan 'T:\' >>"$out.scan"
    awk '{ print $2 }' "$out.time" >>"$out.peak"
    cp "$out.txt" "$out.json"
    timed find "$tree" -type f >>"$out.find"
    timed bfs "$tree" -type f >>"$out.bfs"
done
files=$(find "$tree" -type f | wc -l)
results=$(($(wc -l <"$out.json") - 1))
echo "files: $files (find), results listed by di3-cli: $results"
echo "last line: $(tail -n 1 "$out.json")"
scan=$(median <"$out.scan")
find=$(median <"$out.find")
bfs=$(median <"$out.bfs")
peak=$(median <"$out.peak")
awk -v s="$scan" -v f="$find" -v b="$bfs" -v p="$peak" -v n="$rounds" 'BEGIN {
    printf "medians of %d rounds: di3-cli scan %d ms, find -type f %d ms, bfs -type f %d ms\n", n, s, f, b
    printf "ratio to find: %.2f (goal <= 1.0)   ratio to bfs: %.2f   scan peak memory: %.1f MB (goal <= 50)\n",
        s / f, s / b, p / 1024
}'
