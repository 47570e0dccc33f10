#!/usr/bin/env bash
# Under a virtual X server: every window of the real program carries the program's icon (_NET_WM_ICON, as
# task bars read it) and the desktop entry's window class; a second start hands its line to the running
# copy, which opens the playlist editor it asks for. Skipped (exit 77) without Xvfb, xdotool or xprop.
#   window_icon_xvfb_test.sh path/to/di3
set -euo pipefail
. "$(dirname "$0")/../../tools/xvfb.sh"
bin=$1
skip_without_xvfb
command -v xprop >/dev/null || { echo "skipped: xprop is not installed"; exit 77; }

make_run_folder
fail() {
    echo "FAILED: $*" >&2
    cat "$tmp/di3.log" >&2 || true
    exit 1
}
mkdir -p "$tmp/e/Lists" "$tmp/run" "$tmp/home"
chmod 700 "$tmp/run"
printf 'a.mp3\r\n' > "$tmp/e/Lists/Mix.m3u"
start_xvfb "${DI3_TEST_DISPLAY:-115}" "$tmp/xvfb.log"
export DISPLAY=":$disp"
# The program runs on a host of its own: of the machine's environment only PATH and TMPDIR reach it.
environment=(PATH="$PATH" ${TMPDIR:+TMPDIR="$TMPDIR"} LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$tmp/home"
    XDG_RUNTIME_DIR="$tmp/run" FONTCONFIG_FILE="$(cd "$(dirname "$0")/../support" && pwd)/fonts.conf"
    DI3_DRIVES="E=$tmp/e" DI3_CONFIG="$tmp/di3.ini" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0)
env -i "${environment[@]}" "$bin" >"$tmp/di3.log" 2>&1 &
app_pid=$!

icon_of() {
    xprop -id "$1" _NET_WM_ICON WM_CLASS >"$tmp/props" 2>&1 || fail "xprop $1"
    grep -q '^_NET_WM_ICON(CARDINAL) = .*Icon (16 x 16)' "$tmp/props" || fail "$2 has no 16x16 icon: $(head -c 200 "$tmp/props")"
    grep -q 'Icon (48 x 48)' "$tmp/props" || fail "$2 has no 48x48 icon"
    grep -q '^WM_CLASS(STRING) = "di3", "di3"$' "$tmp/props" || fail "$2's class: $(grep WM_CLASS "$tmp/props")"
}

win=$(timeout 20 xdotool search --sync --all --pid "$app_pid" --name '^DI3 vozavidavuv$' | head -1)
[ -n "$win" ] || fail "the explorer did not show"
icon_of "$win" "the explorer"

# The second start ends at once, having handed its line over; the running copy opens the editor.
env -i "${environment[@]}" "$bin" --edit 'E:\Lists\Mix.m3u' >"$tmp/second.log" 2>&1 || fail "the second start failed: $(cat "$tmp/second.log")"
editor=$(timeout 20 xdotool search --sync --all --onlyvisible --pid "$app_pid" --name '^Editor playlistov' | head -1)
[ -n "$editor" ] || fail "no playlist editor opened in the running copy"
icon_of "$editor" "the playlist editor"
kill -0 "$app_pid" || fail "the running copy ended"
echo "icons on the explorer and the editor; the second start handed its line over"
