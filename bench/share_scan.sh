#!/usr/bin/env bash
# Times `di3-cli scan` of a collection on a network share against `find -type f` on the same share, paired
# and in alternation: the share is bench_delayfs, a pass-through FUSE mount of a generated tree of 20,000
# files in 1,000 folders that answers every lookup, getattr and readdir 1 ms late (DELAY_US). Output to
# /dev/null and to a file; checks that the scan's output on the share is byte for byte that of the same
# scan on the local tree. Prints the medians in milliseconds and the median of the ratios of each pair
# (goal: the scan at most 0.25 of find's time).
#
#   bench/share_scan.sh [PATH-TO-di3-cli [PATH-TO-bench_delayfs]]
#
# Needs /dev/fuse, fusermount3 (fuse3) and the right to mount (root or a user FUSE may mount for). ROUNDS
# (default 5) pairs per row. The tree is made once in $DI3_BENCH_SHARE (default /tmp/di3-share-tree).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bench/src/app/cli/di3-cli}
delayfs=${2:-$root/build/bench/bench/bench_delayfs}
rounds=${ROUNDS:-5}
delay=${DELAY_US:-1000}
tree=${DI3_BENCH_SHARE:-/tmp/di3-share-tree}

. "$root/bench/lib.sh"
require_built "$cli" "$delayfs" # bench_delayfs is built where libfuse3-dev is installed
require_fuse

if [ ! -f "$tree.complete" ]; then
    rm -rf "$tree"
    mkdir -p "$tree"
    # 50 artists x 20 albums, 20 files each: 12 mp3, 2 wav, 1 wma, 1 m3u, 4 others.
    awk -v t="$tree" 'BEGIN { for (a = 0; a < 50; a++) for (b = 0; b < 20; b++) print t "/artist" a "/album" b }' |
        xargs mkdir -p
    awk -v t="$tree" 'BEGIN {
        split("mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 wav wav wma m3u jpg txt nfo MP3", ext, " ")
        for (a = 0; a < 50; a++) for (b = 0; b < 20; b++) for (f = 1; f <= 20; f++)
            print t "/artist" a "/album" b "/track" f "." ext[f]
    }' | xargs touch
    touch "$tree.complete"
fi

mount_share "$delayfs" "$tree" "$delay"
export DI3_CONFIG=/nonexistent

DI3_DRIVES="N=$tree" "$cli" scan 'N:\' >"$tmp/local.json"
DI3_DRIVES="N=$mnt" "$cli" scan 'N:\' >"$tmp/share.json"
if cmp -s "$tmp/local.json" "$tmp/share.json"; then
    echo "the scan on the share writes what it writes on the local tree ($(wc -l <"$tmp/share.json") lines)"
else
    echo "the scan on the share differs from the local one" >&2
    exit 1
fi

echo "$(find "$tree" -type f | wc -l) files, $(find "$tree" -type d | wc -l) folders, $delay us a round trip; medians of $rounds pairs:"
for OUT in /dev/null "$tmp/out.txt"; do
    : >"$tmp/s" && : >"$tmp/f" && : >"$tmp/r"
    for i in $(seq "$rounds"); do
        s=$(DI3_DRIVES="N=$mnt" run_ms "$cli" scan 'N:\')
        f=$(run_ms find "$mnt" -type f)
        echo "$s" >>"$tmp/s"
        echo "$f" >>"$tmp/f"
        awk -v s="$s" -v f="$f" 'BEGIN { printf "%.4f\n", s / f }' >>"$tmp/r"
    done
    where=$([ "$OUT" = /dev/null ] && echo "to /dev/null" || echo "to a file")
    printf '  output %-12s di3-cli scan %8.1f ms  find -type f %8.1f ms  ratio %5.3f (goal <= 0.25)\n' "$where" \
        "$(median <"$tmp/s")" "$(median <"$tmp/f")" "$(median <"$tmp/r")"
done
