#!/usr/bin/env bash
# The explorer on a network share: mounts a generated tree on bench_delayfs (every lookup, getattr and
# readdir DELAY_US late, default 1 ms) and runs bench_share_explorer on it, which drives the real window
# (offscreen): expanding a folder of 500 subfolders (half of them with a subfolder of their own) and
# listing a folder whose playlist of 1,000 entries (drive-rooted, in 20 folders, a fifth of them in other
# letters than on disk, a quarter missing) unfolds in the file list. Prints for each the median time, the
# round trips counted, the bound round trips x delay / parallelism, their ratio (goal <= 2) and the
# longest pause of the window's events. Then `di3-cli playlist --reader editor` and `di3-cli save` of the
# same playlist there (DI3_CLI, default the bench build's), whole processes, with their round trips.
#
#   bench/share_explorer.sh [PATH-TO-bench_share_explorer [PATH-TO-bench_delayfs]]
#
# Needs /dev/fuse and fusermount3 (fuse3). ROUNDS (default 5). The tree is made once in
# $DI3_BENCH_EXPLORER_SHARE (default /tmp/di3-share-explorer).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bench=${1:-$root/build/bench/bench/bench_share_explorer}
delayfs=${2:-$root/build/bench/bench/bench_delayfs}
rounds=${ROUNDS:-5}
delay=${DELAY_US:-1000}
tree=${DI3_BENCH_EXPLORER_SHARE:-/tmp/di3-share-explorer}

. "$root/bench/lib.sh"
require_built "$bench" "$delayfs" # bench_delayfs is built where libfuse3-dev is installed
require_fuse

if [ ! -f "$tree.complete" ]; then
    rm -rf "$tree"
    mkdir -p "$tree/Music"
    awk -v t="$tree" 'BEGIN { for (i = 0; i < 500; i++) {
        printf "%s/Big/Folder %03d\n", t, i
        if (i % 2 == 0) printf "%s/Big/Folder %03d/Sub\n", t, i } }' | xargs -d '\n' mkdir -p
    awk -v t="$tree" 'BEGIN { for (a = 0; a < 4; a++) for (b = 0; b < 5; b++) print t "/Collection/Artist " a "/Album " b }' |
        xargs -d '\n' mkdir -p
    awk -v t="$tree" 'BEGIN { for (a = 0; a < 4; a++) for (b = 0; b < 5; b++) for (c = 0; c < 38; c++)
        print t "/Collection/Artist " a "/Album " b "/Track " c ".mp3" }' | xargs -d '\n' touch
    awk 'BEGIN { n = 0; for (a = 0; a < 4; a++) for (b = 0; b < 5; b++) for (c = 0; c < 50; c++) {
        e = "\\Collection\\Artist " a "\\Album " b "\\Track " c
        if (n++ % 5 == 0) e = toupper(e)
        printf "%s.mp3\r\n", e } }' >"$tree/Music/List.m3u"
    touch "$tree.complete"
fi

mount_share "$delayfs" "$tree" "$delay"
export DI3_CONFIG=/nonexistent
"$bench" "$mnt" "$rounds" "$delay"

# The companion reading and saving the same playlist there, whole processes (the editor's reader and its
# save routine), with the round trips each made.
cli=${DI3_CLI:-$root/build/bench/src/app/cli/di3-cli}
require_built "$cli"
mkdir "$tmp/out"
OUT=/dev/null
for row in "playlist --reader editor" "save"; do
    : >"$tmp/ms"
    : >"$tmp/trips"
    for _ in $(seq "$rounds"); do
        before=$(delayfs_trips "$mnt")
        if [ "$row" = save ]; then
            DI3_DRIVES="E=$mnt;D=$tmp/out" run_ms "$cli" save 'E:\Music\List.m3u' 'D:\List.m3u' >>"$tmp/ms"
        else
            # shellcheck disable=SC2086 # the row's words are the command's arguments
            DI3_DRIVES="E=$mnt" run_ms "$cli" ${row%% *} 'E:\Music\List.m3u' ${row#* } >>"$tmp/ms"
        fi
        echo $(($(delayfs_trips "$mnt") - before)) >>"$tmp/trips"
    done
    printf 'di3-cli %s of the playlist: %.1f ms, %d round trips\n' "$row" "$(median <"$tmp/ms")" "$(median <"$tmp/trips")"
done
