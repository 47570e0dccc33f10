#!/usr/bin/env bash
# Runs the drags between the program's windows and a file manager (the tests' own peer program) on a virtual
# X server of its own. Without Xvfb or xdotool it is skipped (exit 77).
#   desktop_drag_xvfb.sh path/to/test path/to/file_manager_peer
set -euo pipefail
. "$(dirname "$0")/../../tools/xvfb.sh"
bin=$1
skip_without_xvfb
make_run_folder
start_xvfb "${DI3_TEST_DISPLAY:-110}" "$tmp/xvfb.log"
DISPLAY=":$disp" QT_QPA_PLATFORM=xcb ASAN_OPTIONS=detect_leaks=0 DI3_FILE_MANAGER_PEER="$2" "$bin"
