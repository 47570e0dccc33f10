#!/bin/sh
# Times `di3-cli relink` of a 32,767-entry playlist whose 16,384 missing entries moved into a generated tree
# of FILES files (default 1,000,000, in folders of 20) against one `find DIR -type f` of the same tree, in
# alternation, and prints the median of each, the ratio and the relink's peak memory (goals: at most 1.2
# times find, at most 100 MB). Run it at two sizes to see the cost grow with the tree.
#   bench/relink_vs_find.sh [PATH-TO-di3-cli] [FILES] [ROUNDS]
# Needs GNU time (/usr/bin/time). The tree is made in a temporary folder and removed at the end.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bench/src/app/cli/di3-cli}
files=${2:-1000000}
rounds=${3:-5}

[ -x "$cli" ] || { echo "no di3-cli at $cli (cmake --preset bench && cmake --build --preset bench)" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "GNU time is missing (apt-get install time)" >&2; exit 1; }
[ "$files" -ge 40000 ] || { echo "FILES must be at least 40000 (the playlist names 32,767 files)" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/di3-relink-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT
tree=$work/tree
mkdir -p "$tree" "$work/lists"

# 100 albums per artist, 20 files each: 12 mp3, 2 wav, 1 wma, 1 m3u, 4 others; every name unique but
# for the track number, as a ripped collection names them.
albums=$((files / 20))
awk -v t="$tree" -v n="$albums" 'BEGIN {
    for (i = 0; i < n; i++) print t "/artist" int(i / 100) "/album" (i % 100)
}' | xargs mkdir -p
awk -v t="$tree" -v n="$albums" 'BEGIN {
    split("mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 wav wav wma m3u jpg txt nfo MP3", ext, " ")
    for (i = 0; i < n; i++) for (f = 1; f <= 20; f++)
        printf "%s/artist%d/album%d/%02d Song %d of %d.%s\n", t, int(i / 100), i % 100, f, f, i, ext[f]
}' | tr '\n' '\0' | xargs -0 touch

# The playlist: 32,767 music files spread over the tree, every other one written where it was before the
# collection moved (a folder "old" above the artists); of those, one in eight with the extension it had
# before its conversion, and one in eight in other letters.
awk -v n="$albums" 'BEGIN {
    split("mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 mp3 wav wav wma", ext, " ")
    for (k = 0; k < 32767; k++) {
        i = int(k * n / 32767); f = k % 15 + 1
        name = sprintf("artist%d\\album%d\\%02d Song %d of %d.%s", int(i / 100), i % 100, f, f, i, ext[f])
        if (k % 2 == 1) { printf "T:\\%s\r\n", name; continue }
        m = int(k / 2) % 8
        if (m == 1) sub(/\.[a-z0-9]+$/, ".wma", name)
        if (m == 2) name = toupper(substr(name, 1, length(name) - 4)) substr(name, length(name) - 3)
        printf "T:\\old\\%s\r\n", name
    }
}' >"$work/lists/big.m3u"

out=$work/out
timed() {
    /usr/bin/time -f '%e %M' -o "$out.time" "$@" >"$out.txt"
    awk '{ printf "%d\n", $1 * 1000 }' "$out.time"
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

: >"$out.relink"
: >"$out.find"
: >"$out.peak"
export DI3_DRIVES="T=$tree;L=$work/lists" DI3_CONFIG=/nonexistent
for i in $(seq "$rounds"); do
    timed "$cli" relink 'L:\big.m3u' --in 'T:\' >>"$out.relink"
    awk '{ print $2 }' "$out.time" >>"$out.peak"
    cp "$out.txt" "$out.json"
    timed find "$tree" -type f >>"$out.find"
done
echo "files: $(find "$tree" -type f | wc -l), playlist entries: 32767"
echo "summary: $(tail -n 1 "$out.json")"
relink=$(median <"$out.relink")
find=$(median <"$out.find")
peak=$(median <"$out.peak")
awk -v r="$relink" -v f="$find" -v p="$peak" -v n="$rounds" -v files="$files" 'BEGIN {
    printf "medians of %d rounds: di3-cli relink %d ms, find -type f %d ms\n", n, r, f
    printf "ratio to find: %.2f (goal <= 1.2)   relink peak memory: %.1f MB (goal <= 100)   %.2f us a file\n",
        r / f, p / 1024, r * 1000 / files
}'
