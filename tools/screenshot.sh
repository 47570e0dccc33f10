#!/usr/bin/env bash
# Starts di3 under a virtual X server with a small temporary drive table, saves a screenshot of the
# explorer window as a PNG and exits.
#
#   tools/screenshot.sh [output.png] [path/to/di3]
#
# SHOT_DELAY (seconds, default 3) is how long the program runs before the picture is taken.
# SHOT_ABOUT=1 opens the about window from the title bar's menu first; SHOT_MENU=1 leaves that menu open.
# SHOT_BROWSE=1 unfolds drive E: in the folder tree and selects its folder Rock first.
# SHOT_INFO=1 opens the information window of a tagged file with Slovak text in its tag.
# SHOT_DISPLAY is the virtual display's number (default: the first free one from 90).
# SHOT_FILE_ACTION=browser|paste|rename opens, for the list's file Top.mp3, the folder browser of
# "kopírovať súbor do ...", the save dialog of a paste into Jazz, or the rename box (E: labelled "Hudba").
# SHOT_SEARCH=1 searches drive E: from the folder tree's menu.
# SHOT_EDITOR=1 opens the playlist E:\Jazz\mix.m3u in the playlist editor, sorted, its red entry clicked.
# SHOT_TYPES=1 adds every music type of "[media] types=" to the settings and a file of each type to drive
# E:'s root, with an M3U8 playlist of some of them.
# SHOT_SCALE=2 runs the program at that scale factor (QT_SCALE_FACTOR) on a screen large enough for it.
set -euo pipefail
cd "$(dirname "$0")/.."
. tools/xvfb.sh

out=${1:-docs/screenshot.png}
bin=${2:-}
if [ -z "$bin" ]; then
    for b in build/h-skin/src/app/di3/di3 build/dev/src/app/di3/di3 build/release/src/app/di3/di3; do
        if [ -x "$b" ]; then bin=$b; break; fi
    done
fi
[ -x "$bin" ] || { echo "di3 not built (pass its path as the second argument)" >&2; exit 1; }
delay=${SHOT_DELAY:-3}
# The pointer's offsets below are the windows' own pixels, times the scale.
s=${SHOT_SCALE:-1}
if [ "$s" != 1 ]; then
    export QT_SCALE_FACTOR=$s XVFB_SCREEN=$((800 * s + 200))x$((600 * s + 200))x24
fi

make_run_folder

# A small music collection on drive E:, so the window has something to show.
mkdir -p "$tmp/c" "$tmp/e/Rock/Classics" "$tmp/e/Jazz" "$tmp/e/Playlists" "$tmp/e/Slovenské"
for f in "01 Intro.mp3" "02 Highway.mp3" "03 Ballad.wav" "04 Live.wma"; do : > "$tmp/e/Rock/$f"; done
for n in $(seq 5 30); do : > "$tmp/e/Rock/$(printf '%02d' "$n") Track $n.mp3"; done
: > "$tmp/e/Jazz/Blue Night.mp3"
printf '01 Intro.mp3\r\n02 Highway.mp3\r\nmissing.mp3\r\n' > "$tmp/e/Rock/best.m3u"
: > "$tmp/e/Top.mp3"
printf '[playlist]\r\nFile1=Rock\\01 Intro.mp3\r\nNumberOfEntries=1\r\n' > "$tmp/e/party.pls"
if [ "${SHOT_INFO:-0}" = 1 ]; then
    # An ID3v1 tag in Windows-1250 at the end of some audio bytes, its fields padded with NULs.
    field() {
        printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1250 >"$tmp/field"
        truncate -s "$2" "$tmp/field"
        cat "$tmp/field"
    }
    {
        head -c 3620736 /dev/zero
        printf TAG
        field "Kamikadze loď" 30
        field "Elán" 30
        field "Hodina slovenčiny" 30
        field 1991 4
        field "Žltý kôň, ľúbezná pieseň" 30
        printf '\021'
    } >"$tmp/e/Elán - Kamikadze loď.mp3"
fi

start_xvfb "${SHOT_DISPLAY:-90}" "$tmp/xvfb.log"
export DISPLAY=":$disp"
export DI3_DRIVES="C=$tmp/c;E=$tmp/e"
export DI3_CONFIG="$tmp/di3.ini"
unset QT_QPA_PLATFORM
[ -n "${SHOT_FILE_ACTION:-}" ] && printf '[labels]\nE=Hudba\n' >"$tmp/di3.ini"
if [ "${SHOT_TYPES:-0}" = 1 ]; then
    printf '[media]\ntypes=mp3 wav wma flac ogg oga opus m4a aac ape wv mpc\n' >>"$tmp/di3.ini"
    for f in "Album.flac" "Ballad.ogg" "Chorus.oga" "Dawn.opus" "Echo.m4a" "Fade.aac" "Groove.ape" "Harbor.wv" \
        "Island.mpc"; do : >"$tmp/e/$f"; done
    printf '#EXTM3U\nAlbum.flac\nDawn.opus\nEcho.m4a\nTop.mp3\n' >"$tmp/e/modern.m3u8"
fi

"$bin" >"$tmp/di3.log" 2>&1 &
app_pid=$!
sleep "$delay"
win=$(xdotool search --sync --all --pid "$app_pid" --name 'DI3 vozavidavuv' | head -1)
eval "$(xdotool getwindowgeometry --shell "$win")"
if [ "${SHOT_BROWSE:-0}" = 1 ]; then
    # The tree's root node, then unfold it and walk down to Rock (Jazz, Playlists, Rock: sorted).
    xdotool mousemove $((X + 30 * s)) $((Y + 52 * s)) click 1
    sleep 0.3
    xdotool key Right
    sleep 0.3
    xdotool key Down Down Down
    sleep 0.3
    xdotool mousemove $((X + 300 * s)) $((Y + 200 * s))
    sleep 0.5
fi
if [ "${SHOT_INFO:-0}" = 1 ]; then
    # Right-click the tagged file, the file list's first row; "informácie o súbore" is the menu's first entry.
    xdotool mousemove $((X + 300 * s)) $((Y + 54 * s)) click 3
    sleep 0.5
    xdotool key Down Return
    sleep 1
    xdotool mousemove $((X + 440 * s)) $((Y + 430 * s))
    sleep 0.3
fi
if [ -n "${SHOT_FILE_ACTION:-}" ]; then
    # The list's second row, top.mp3, and its submenu "operácie so súborom" (the third entry).
    xdotool mousemove $((X + 267 * s)) $((Y + 73 * s)) click 3
    sleep 0.5
    xdotool key Down Down Down Right
    sleep 0.3
    case "$SHOT_FILE_ACTION" in
    browser) xdotool key Down Return ;;
    rename) xdotool key Down Down Down Return ;;
    paste)
        # Mark it for copying, then the tree's menu on Jazz, the first folder under the unfolded root.
        xdotool key Return
        sleep 0.3
        xdotool mousemove $((X + 30 * s)) $((Y + 55 * s)) click 1
        sleep 0.3
        xdotool key Right
        sleep 0.3
        xdotool mousemove $((X + 75 * s)) $((Y + 73 * s)) click 1
        sleep 0.3
        xdotool click 3
        sleep 0.5
        xdotool key Down Down Return
        ;;
    esac
    sleep 1
fi
if [ "${SHOT_ABOUT:-0}" = 1 ] || [ "${SHOT_MENU:-0}" = 1 ]; then
    # Right-click the title bar: its window menu opens.
    xdotool mousemove $((X + 60 * s)) $((Y + 8 * s)) click 3
    sleep 0.5
    if [ "${SHOT_ABOUT:-0}" = 1 ]; then
        # Its last entry, "o programe".
        xdotool key Up Return
    else
        xdotool key Down
    fi
    sleep 1
fi
if [ "${SHOT_SEARCH:-0}" = 1 ]; then
    # "prehľadať adresár" of drive E:'s root (the tree menu's third entry; the second is off).
    xdotool mousemove $((X + 30 * s)) $((Y + 52 * s)) click 1 click 3
    sleep 0.5
    xdotool key Down Down Return
    sleep 2
fi
if [ "${SHOT_EDITOR:-0}" = 1 ]; then
    printf '..\\Rock\\02 Highway.mp3\r\nBlue Night.mp3\r\n..\\Rock\\01 Intro.mp3\r\nmissing.mp3\r\n..\\Rock\\04 Live.wma\r\n' \
        >"$tmp/e/Jazz/mix.m3u"
    # The root unfolded, its first folder Jazz listed; its second row, mix.m3u, and "editovať playlist".
    xdotool mousemove $((X + 30 * s)) $((Y + 57 * s)) click 1
    sleep 0.3
    xdotool key Right Down
    sleep 0.5
    xdotool mousemove $((X + 267 * s)) $((Y + 73 * s)) click 1 click 3
    sleep 0.5
    xdotool key Down Down Return
    sleep 1
    ed=$(xdotool search --all --pid "$app_pid" --name 'frmplejlist|Editor' | tail -1)
    ed=${ed:-$(xdotool getactivewindow)}
    eval "$(xdotool getwindowgeometry --shell "$ed")"
    # The list's menu: "zoradiť", "vzostupne (A-Z)"; then the red entry, last after sorting.
    xdotool mousemove $((X + 60 * s)) $((Y + 75 * s)) click 3
    sleep 0.5
    xdotool key Up Right Return
    sleep 0.5
    xdotool mousemove $((X + 60 * s)) $((Y + 124 * s)) click 1
    sleep 0.3
    xdotool mousemove $((X + 200 * s)) $((Y + 30 * s))
    sleep 0.5
fi
kill -0 "$app_pid" 2>/dev/null || { echo "di3 ended early:" >&2; cat "$tmp/di3.log" >&2; exit 1; }

mkdir -p "$(dirname "$out")"
import -window root "$tmp/root.png"
# The screen around the windows is black: trim it away.
convert "$tmp/root.png" -trim +repage "$out"
echo "saved $out"
