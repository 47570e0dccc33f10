#!/usr/bin/env bash
# Times the program's end after its window closes: starts di3 under a virtual X server, closes the explorer
# with its close image, once idle and once while a file plays, and prints the milliseconds from the
# window's unmapping to the end of the process (bench_close_timer). Prints the median of RUNS runs each
# (default 5).
#
#   bench/shutdown.sh [path/to/di3 [path/to/bench_close_timer]]
#
# Both default to the bench preset's build. Needs Xvfb and xdotool (tools/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."

bin=${1:-build/bench/src/app/di3/di3}
timer=${2:-build/bench/bench/bench_close_timer}
. bench/lib.sh
require_built "$bin" "$timer"
runs=${RUNS:-5}

# shellcheck source=../tools/xvfb.sh
. tools/xvfb.sh
make_run_folder

le16() {
    local lo hi
    printf -v lo '%02x' $(($1 & 255))
    printf -v hi '%02x' $(($1 >> 8 & 255))
    printf "\\x$lo\\x$hi"
}
le32() { le16 $(($1 & 65535)); le16 $(($1 >> 16 & 65535)); }
# 30 s of silence: 16-bit mono at 8 kHz.
wav() {
    local n=480000
    { printf 'RIFF'; le32 $((36 + n)); printf 'WAVEfmt '; le32 16; le16 1; le16 1; le32 8000; le32 16000
      le16 2; le16 16; printf 'data'; le32 $n; head -c $n /dev/zero; } > "$1"
}
mkdir -p "$tmp/c" "$tmp/e"
wav "$tmp/e/a.wav"
: > "$tmp/di3.ini"

start_xvfb 90 "$tmp/xvfb.log"
export DISPLAY=":$disp" DI3_DRIVES="C=$tmp/c;E=$tmp/e" DI3_CONFIG="$tmp/di3.ini"
unset QT_QPA_PLATFORM

# One run: start, optionally play the file list's first row, close; prints the milliseconds.
close_once() {
    "$bin" >"$tmp/di3.log" 2>&1 &
    app_pid=$!
    local win
    win=$(xdotool search --sync --all --pid "$app_pid" --name 'DI3 vozavidavuv' | head -1)
    sleep 0.5
    eval "$(xdotool getwindowgeometry --shell "$win")"
    if [ "$1" = playing ]; then
        xdotool mousemove $((X + 250)) $((Y + 52)) click --repeat 2 --delay 80 1
        sleep 1.5
    fi
    xdotool mousemove $((X + 440)) $((Y + 8))
    : >"$tmp/timer.txt"
    "$timer" "$app_pid" "$win" >"$tmp/timer.txt" &
    local timer_pid=$!
    until [ -s "$tmp/timer.txt" ]; do sleep 0.05; done
    xdotool click 1
    wait "$timer_pid" || { cat "$tmp/timer.txt" "$tmp/di3.log" >&2; exit 1; }
    wait "$app_pid" || true
    app_pid=
    tail -1 "$tmp/timer.txt"
}

median() { printf '%s\n' "$@" | sort -g | sed -n "$(( $# / 2 + 1 ))p"; }
for state in idle playing; do
    times=()
    for _ in $(seq "$runs"); do times+=("$(close_once "$state")"); done
    echo "window closed to process ended, $state: median $(median "${times[@]}") ms ($runs runs: ${times[*]})"
done
