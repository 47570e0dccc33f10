#!/usr/bin/env bash
# Runs the editor's drag test (its program is the argument) on a virtual X server of its own. Without Xvfb
# or xdotool it is skipped (exit 77).
set -euo pipefail
bin=$1
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
disp=${DI3_TEST_DISPLAY:-95}
while [ -e "/tmp/.X$disp-lock" ] || [ -e "/tmp/.X11-unix/X$disp" ]; do disp=$((disp + 1)); done
log=$(mktemp)
Xvfb ":$disp" -screen 0 800x600x24 -nolisten tcp >"$log" 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null || true; rm -f "$log"' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X$disp" ] && break
    sleep 0.1
done
DISPLAY=":$disp" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$bin"
