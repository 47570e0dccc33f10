#!/usr/bin/env bash
# Runs the MPRIS test (its program is the argument) on a private session bus of its own. Without
# dbus-run-session or playerctl it is skipped (exit 77).
set -euo pipefail
for tool in dbus-run-session playerctl gdbus; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done
exec dbus-run-session -- env QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 "$@"
