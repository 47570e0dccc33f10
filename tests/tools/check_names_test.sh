#!/usr/bin/env bash
# The naming check reports exactly the names of its fixture marked "bad".
set -euo pipefail
check=$1
fixture=$2
expected=$(grep -n '// bad' "$fixture/window.h" | cut -d: -f1 | sort -n | tr '\n' ' ')
set +e
found=$(python3 "$check" "$fixture" 2>/dev/null)
rc=$?
set -e
[ "$rc" -eq 1 ] || { echo "check exit $rc on the fixture, expected 1"; exit 1; }
lines=$(printf '%s\n' "$found" | cut -d: -f2 | sort -n | tr '\n' ' ')
[ "$lines" = "$expected" ] || { printf 'reported:\n%s\nexpected lines: %s\n' "$found" "$expected"; exit 1; }
