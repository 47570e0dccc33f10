#!/usr/bin/env bash
# The program as a screen reader and a keyboard-only user meet it: the real di3 under a virtual X server,
# on a private session bus with its own accessibility bus, read over AT-SPI and driven with keys alone by
# atspi_check.py (mode "tree": every window's focusable controls have a role and a name; mode "play": a
# file played, paused, resumed and stopped). Skipped (exit 77) without Xvfb, xdotool, dbus-daemon, the
# accessibility bus or python3-pyatspi.
#
#   atspi_xvfb_test.sh path/to/di3 tree|play
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../tools/xvfb.sh"
bin=$1
mode=$2
skip_without_xvfb
launcher=/usr/libexec/at-spi-bus-launcher
command -v dbus-daemon >/dev/null || { echo "skipped: dbus-daemon is not installed"; exit 77; }
[ -x "$launcher" ] || { echo "skipped: at-spi2-core is not installed"; exit 77; }
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || { echo "skipped: python3-pyatspi is not installed"; exit 77; }

make_run_folder
bus_pid=
launcher_pid=
end_bus() {
    [ -n "$launcher_pid" ] && kill "$launcher_pid" 2>/dev/null || true
    [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
    end_run
}
trap end_bus EXIT
fail() {
    echo "FAILED: $*" >&2
    cat "$tmp/di3.log" >&2 || true
    exit 1
}

# Drive E: holds a file and a playlist; the played file is a real WAV file of 20 seconds.
mkdir -p "$tmp/c" "$tmp/e"
/usr/bin/python3 - "$tmp/e/a.wav" <<'PY'
import math, struct, sys, wave
with wave.open(sys.argv[1], "wb") as w:
    w.setnchannels(1)
    w.setsampwidth(2)
    w.setframerate(8000)
    tone = (int(3000 * math.sin(i / 8000 * 2 * math.pi * 440)) for i in range(8000 * 20))
    w.writeframes(b"".join(struct.pack("<h", v) for v in tone))
PY
printf 'a.wav\r\n' >"$tmp/e/mix.m3u"
printf '[audio]\noutput=null\n' >"$tmp/di3.ini"

start_xvfb "${DI3_TEST_DISPLAY:-96}" "$tmp/xvfb.log"
export DISPLAY=":$disp"
mkdir -p "$tmp/home/.config" "$tmp/home/.local/share" "$tmp/home/.cache" "$tmp/xdg" "$tmp/run"
chmod 700 "$tmp/run"
# The private session bus, with the accessibility bus launcher on it.
dbus-daemon --session --nofork --nopidfile --address="unix:path=$tmp/run/bus" >"$tmp/bus.log" 2>&1 &
bus_pid=$!
for _ in $(seq 50); do [ -S "$tmp/run/bus" ] && break; sleep 0.1; done
export DBUS_SESSION_BUS_ADDRESS="unix:path=$tmp/run/bus"
"$launcher" --launch-immediately >"$tmp/launcher.log" 2>&1 &
launcher_pid=$!

# The program runs on a host of its own, as the test programs do (tests/support/testhost.h).
env -i PATH="$PATH" ${TMPDIR:+TMPDIR="$TMPDIR"} LANG=C.UTF-8 DISPLAY="$DISPLAY" HOME="$tmp/home" \
    XDG_CONFIG_HOME="$tmp/home/.config" XDG_DATA_HOME="$tmp/home/.local/share" XDG_CACHE_HOME="$tmp/home/.cache" \
    XDG_CONFIG_DIRS="$tmp/xdg" XDG_DATA_DIRS="$tmp/xdg" XDG_RUNTIME_DIR="$tmp/run" \
    DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
    FONTCONFIG_FILE="$here/../support/fonts.conf" \
    DI3_DRIVES="C=$tmp/c;E=$tmp/e" DI3_CONFIG="$tmp/di3.ini" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 \
    "$bin" >"$tmp/di3.log" 2>&1 &
app_pid=$!

DI3_PID=$app_pid /usr/bin/python3 "$here/atspi_check.py" "$mode" || fail "atspi_check.py $mode"
kill -0 "$app_pid" 2>/dev/null || fail "di3 ended"
