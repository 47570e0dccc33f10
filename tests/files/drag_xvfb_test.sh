#!/usr/bin/env bash
# End to end under a virtual X server: the real program, a real drag with the mouse from the file list onto
# a folder of the tree, answered ÁNO, and the copied file checked on disk. The offscreen platform cannot run
# a drag, so this one needs Xvfb and xdotool; without them it is skipped (exit 77).
#
#   drag_xvfb_test.sh path/to/di3
set -euo pipefail
. "$(dirname "$0")/../../tools/xvfb.sh"
bin=$1
skip_without_xvfb

make_run_folder
fail() {
    echo "FAILED: $*" >&2
    cat "$tmp/di3.log" >&2 || true
    exit 1
}

# E:\ holds top.mp3 and the folders Jazz and Rock; Rock already has an older top.mp3 to be replaced.
mkdir -p "$tmp/c" "$tmp/e/Jazz" "$tmp/e/Rock"
printf 'dragged' > "$tmp/e/top.mp3"
printf 'old' > "$tmp/e/Rock/top.mp3"

start_xvfb "${DI3_TEST_DISPLAY:-93}" "$tmp/xvfb.log"
export DISPLAY=":$disp"
# The program runs on a host of its own, as the test programs do (tests/support/testhost.h): of the machine's
# and the user's environment only PATH and TMPDIR reach it, and it draws with the tests' fonts.
mkdir -p "$tmp/home/.config" "$tmp/home/.local/share" "$tmp/home/.cache" "$tmp/xdg" "$tmp/run"
chmod 700 "$tmp/run"
env -i PATH="$PATH" ${TMPDIR:+TMPDIR="$TMPDIR"} LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$tmp/home" \
    XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CACHE_HOME="$tmp/home/.cache" \
    XDG_CONFIG_DIRS="$tmp/xdg" XDG_DATA_DIRS="$tmp/xdg" XDG_RUNTIME_DIR="$tmp/run" \
    FONTCONFIG_FILE="$(cd "$(dirname "$0")/../support" && pwd)/fonts.conf" \
    DI3_DRIVES="C=$tmp/c;E=$tmp/e" DI3_CONFIG="$tmp/di3.ini" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    "$bin" >"$tmp/di3.log" 2>&1 &
app_pid=$!

win=$(timeout 20 xdotool search --sync --all --pid "$app_pid" --name 'DI3 vozavidavuv' | head -1)
[ -n "$win" ] || fail "the explorer did not show"
sleep 1
eval "$(xdotool getwindowgeometry --shell "$win")"
# The tree's root node, unfolded: Jazz and Rock below it, 18 pixels a row; the list's first row is top.mp3.
xdotool mousemove $((X + 30)) $((Y + 57)) click 1
sleep 0.3
xdotool key Right
sleep 0.5

xdotool mousemove $((X + 267)) $((Y + 55))
sleep 0.2
xdotool mousedown 1
for i in $(seq 10); do
    xdotool mousemove $((X + 267 - i * 19)) $((Y + 55 + i * 4))
    sleep 0.05
done
xdotool mousemove $((X + 75)) $((Y + 91))
sleep 0.3
xdotool mouseup 1

# The question box, found by its caption (a tool tip or the drag's picture may show meanwhile): its first
# button, ÁNO, left of its centre on its bottom row.
box=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name '^Kopírovať súbor$' | head -1) ||
    fail "no question after the drop"
[ -n "$box" ] || fail "no question after the drop"
eval "$(xdotool getwindowgeometry --shell "$box")"
xdotool mousemove $((X + WIDTH / 2 - 15)) $((Y + HEIGHT - 14)) click 1

for _ in $(seq 200); do
    [ "$(cat "$tmp/e/Rock/top.mp3")" = dragged ] && break
    sleep 0.1
done
[ "$(cat "$tmp/e/Rock/top.mp3")" = dragged ] || fail "E:\\Rock\\top.mp3 holds '$(cat "$tmp/e/Rock/top.mp3")'"
[ "$(cat "$tmp/e/top.mp3")" = dragged ] || fail "the source changed"
echo "dragged top.mp3 onto Rock and answered ÁNO: copied"
