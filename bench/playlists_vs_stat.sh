#!/usr/bin/env bash
# Times whole `di3-cli` processes on playlists as they come from Windows (absolute, folders and names in
# other letter case than on the disk, half of the files missing) against a C program that calls stat()
# once per entry (bench_stat_each) and against one that lists each distinct folder once and stats nothing
# (bench_list_each, the lower floor), in alternation, so that a busy machine slows all three alike:
#   save              `di3-cli save` of the playlist (the editor's save routine) into another folder
#   save --duplicates the same with the duplicate removal first, on a playlist whose second half names
#                     the first half's files again, spelled alike (the removal compares paths exactly)
#   list              `di3-cli list` of the folder that holds the playlist (reading rows: first size only)
#   playlist editor   `di3-cli playlist ... --reader editor`, and the same with --reader explorer
# Reading rows run twice: output to /dev/null and output to a file. A save's output is the playlist it
# writes (its standard output is one short line). Also prints each command's whole-process peak memory (GNU
# time) against twice the playlist plus 16 MiB, and what it adds to an empty playlist's save; then the same
# for a playlist of one 50 MB line. Prints
# per row the medians in milliseconds and the median of the ratios of each pair, against each floor; the
# floors include their own start-up (about 1 ms), and so does the program (more: Qt).
#
#   bench/playlists_vs_stat.sh [PATH-TO-di3-cli [PATH-TO-bench_stat_each [PATH-TO-bench_list_each]]]
#
# SIZES (default "32767 98301 327670") entries per playlist; the growth from size to size shows whether a
# row is linear. ROUNDS (default 7) pairs per row. The trees are made once in $DI3_BENCH_PLAYLISTS
# (default /tmp/di3-playlist-bench) and reused.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cli=${1:-$root/build/bench/src/app/cli/di3-cli}
floor=${2:-$root/build/bench/bench/bench_stat_each}
listfloor=${3:-$root/build/bench/bench/bench_list_each}
sizes=${SIZES:-32767 98301 327670}
rounds=${ROUNDS:-7}
base=${DI3_BENCH_PLAYLISTS:-/tmp/di3-playlist-bench}

for b in "$cli" "$floor" "$listfloor"; do
    [ -x "$b" ] || { echo "$b not built (cmake --preset bench && cmake --build --preset bench)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "GNU time is missing (apt-get install time)" >&2; exit 1; }

# make_tree DIR N: Music/Artist NNN/Album K/Track NNN Title.mp3 for every other entry, about 33 tracks an
# album; lists/save/big.m3u names them all, in capitals, small letters or as on the disk, and
# lists/dup/big.m3u names the first half twice. hosts and dup.hosts: the floor's paths, as the disk spells them.
make_tree() {
    local d=$1 n=$2
    rm -rf "$d"
    mkdir -p "$d/lists/save" "$d/lists/dup" "$d/out"
    awk -v d="$d" -v n="$n" 'BEGIN {
        a = int(n / 327) + 1
        for (i = 0; i < n; i++) {
            for (pass = 0; pass < 2; pass++) {
                k = pass == 0 ? i : (i < int(n / 2) ? i : i - int(n / 2))
                artist = sprintf("Artist %03d", k % a); album = "Album " int(k / a) % 10
                name = sprintf("Track %03d Title", int(k / (a * 10)))
                folder = d "/Music/" artist "/" album
                m = k % 3
                spelled = m == 0 ? tolower(name) : m == 1 ? toupper(name) : name
                line = sprintf("D:\\MUSIC\\%s\\%s\\%s.mp3\r", toupper(artist), tolower(album), spelled)
                if (pass == 0) {
                    if ((k + int(k / a)) % 2 == 0) { print folder > (d "/dirs"); print folder "/" name ".mp3" > (d "/files") }
                    print folder "/" name ".mp3" > (d "/hosts"); print line > (d "/lists/save/big.m3u")
                } else {
                    print folder "/" name ".mp3" > (d "/dup.hosts"); print line > (d "/lists/dup/big.m3u")
                }
            }
        }
    }'
    sort -u "$d/dirs" | tr '\n' '\0' | xargs -0 mkdir -p
    tr '\n' '\0' <"$d/files" | xargs -0 touch
    touch "$d/.complete-2"
}

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export DI3_CONFIG=/nonexistent

# Milliseconds (three decimals) of one run, its standard output to $OUT.
run_ms() {
    local a b
    a=$EPOCHREALTIME
    "$@" >"$OUT" 2>>"$tmp/errors"
    b=$EPOCHREALTIME
    awk -v a="$a" -v b="$b" 'BEGIN { printf "%.3f\n", (b - a) * 1000 }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# row NAME OUT FLOOR-PATHS PLAYLIST COMMAND...: ROUNDS rounds after one warm-up of each, a round being the
# program, the stat floor on FLOOR-PATHS and the listing floor on PLAYLIST.
row() {
    local name=$1 out=$2 hosts=$3 list=$4
    shift 4
    local i p f l
    : >"$tmp/p" && : >"$tmp/f" && : >"$tmp/l" && : >"$tmp/r" && : >"$tmp/rl"
    OUT=$out run_ms "$@" >/dev/null
    OUT=/dev/null run_ms "$floor" "$hosts" >/dev/null
    OUT=/dev/null run_ms "$listfloor" "$list" >/dev/null
    for i in $(seq "$rounds"); do
        p=$(OUT=$out run_ms "$@")
        f=$(OUT=/dev/null run_ms "$floor" "$hosts")
        l=$(OUT=/dev/null run_ms "$listfloor" "$list")
        echo "$p" >>"$tmp/p"
        echo "$f" >>"$tmp/f"
        echo "$l" >>"$tmp/l"
        awk -v p="$p" -v f="$f" 'BEGIN { printf "%.4f\n", p / f }' >>"$tmp/r"
        awk -v p="$p" -v l="$l" 'BEGIN { printf "%.4f\n", p / l }' >>"$tmp/rl"
    done
    printf '  %-38s %9.1f ms  stat floor %7.1f ms  ratio %5.2f  listing floor %7.1f ms  ratio %5.2f\n' "$name" \
        "$(median <"$tmp/p")" "$(median <"$tmp/f")" "$(median <"$tmp/r")" "$(median <"$tmp/l")" "$(median <"$tmp/rl")"
}

# peak_row NAME PLAYLIST COMMAND...: the command's whole-process peak against the goal of twice the playlist
# plus 16 MiB, and what it adds to the program's own peak (an empty playlist's save, in $tmp/base).
peak_row() {
    local name=$1 playlist=$2
    shift 2
    /usr/bin/time -f '%M' -o "$tmp/peak" "$@" >/dev/null 2>>"$tmp/errors"
    awk -v name="$name" -v k="$(cat "$tmp/peak")" -v e="$(cat "$tmp/base")" -v b="$(stat -c %s "$playlist")" 'BEGIN {
        printf "  peak %-30s %7.1f MiB (goal %5.1f), %6.1f MiB above an empty save: %.2f times the playlist\n",
            name, k / 1024, (2 * b + 16 * 1048576) / 1048576, (k - e) / 1024, (k - e) * 1024 / b }'
}

first=1
for n in $sizes; do
    d=$base/$n
    [ -f "$d/.complete-2" ] || make_tree "$d" "$n"
    export DI3_DRIVES="D=$d"
    bytes=$(stat -c %s "$d/lists/save/big.m3u")
    echo "$n entries ($(wc -l <"$d/files") present), playlist of $bytes bytes; medians of $rounds pairs:"
    row "save" /dev/null "$d/hosts" "$d/lists/save/big.m3u" "$cli" save 'D:\lists\save\big.m3u' 'D:\out\big.m3u'
    row "save --duplicates" /dev/null "$d/dup.hosts" "$d/lists/dup/big.m3u" "$cli" save --duplicates 'D:\lists\dup\big.m3u' 'D:\out\dup.m3u'
    if [ "$first" = 1 ]; then
        for out in /dev/null "$tmp/out.json"; do
            where=$([ "$out" = /dev/null ] && echo "to /dev/null" || echo "to a file")
            row "list $where" "$out" "$d/hosts" "$d/lists/save/big.m3u" "$cli" list 'D:\lists\save\'
            row "playlist --reader editor $where" "$out" "$d/hosts" "$d/lists/save/big.m3u" "$cli" playlist 'D:\lists\save\big.m3u' --reader editor
            row "playlist --reader explorer $where" "$out" "$d/hosts" "$d/lists/save/big.m3u" "$cli" playlist 'D:\lists\save\big.m3u' --reader explorer
        done
    fi
    # Whole-process peaks of every command on the playlist.
    : >"$d/lists/empty.m3u"
    /usr/bin/time -f '%M' -o "$tmp/base" "$cli" save 'D:\lists\empty.m3u' 'D:\out\empty.m3u' >/dev/null
    big=$d/lists/save/big.m3u
    peak_row "save" "$big" "$cli" save 'D:\lists\save\big.m3u' 'D:\out\big.m3u'
    peak_row "save --duplicates" "$d/lists/dup/big.m3u" "$cli" save --duplicates 'D:\lists\dup\big.m3u' 'D:\out\dup.m3u'
    peak_row "list" "$big" "$cli" list 'D:\lists\save\'
    peak_row "playlist --reader editor" "$big" "$cli" playlist 'D:\lists\save\big.m3u' --reader editor
    peak_row "playlist --reader explorer" "$big" "$cli" playlist 'D:\lists\save\big.m3u' --reader explorer
    for to in m3u m3u8 xspf; do
        peak_row "convert to $to" "$big" "$cli" convert 'D:\lists\save\big.m3u' "D:\\out\\big.$to"
    done
    first=0
done
# One line of 50 MB (LINE_MB), a single entry longer than any path: the readers and the save.
d=$base/line
mb=${LINE_MB:-50}
if [ ! -f "$d/.complete-$mb" ]; then
    rm -rf "$d" && mkdir -p "$d/lists" "$d/out"
    head -c $((mb * 1000000 - 4)) /dev/zero | tr '\0' a >"$d/lists/line.m3u"
    printf .mp3 >>"$d/lists/line.m3u"
    touch "$d/.complete-$mb"
fi
export DI3_DRIVES="D=$d"
echo "one line of $mb MB:"
peak_row "playlist --reader editor" "$d/lists/line.m3u" "$cli" playlist 'D:\lists\line.m3u' --reader editor
peak_row "playlist --reader explorer" "$d/lists/line.m3u" "$cli" playlist 'D:\lists\line.m3u' --reader explorer
peak_row "save" "$d/lists/line.m3u" "$cli" save 'D:\lists\line.m3u' 'D:\out\line.m3u'
if [ -s "$tmp/errors" ]; then
    echo "errors:" >&2
    sort -u "$tmp/errors" >&2
fi
