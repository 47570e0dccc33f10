#!/usr/bin/env bash
# Builds the tests optimised and without sanitizers and runs every one three times: a test that passes
# only because the sanitizers slow the program down fails here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake --preset optimised
cmake --build --preset optimised
ctest --preset optimised
