#!/usr/bin/env bash
# Runs the editor's drag test (its program is the argument) on a virtual X server of its own. Without Xvfb
# or xdotool it is skipped (exit 77).
set -euo pipefail
. "$(dirname "$0")/../../tools/xvfb.sh"
bin=$1
skip_without_xvfb
make_run_folder
start_xvfb "${DI3_TEST_DISPLAY:-95}" "$tmp/xvfb.log"
DISPLAY=":$disp" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 "$bin"
