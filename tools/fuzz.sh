#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for a while (default 60 s).
# Inputs that make a target fail are kept in tests/core/regressions/, where the core tests read them again.
#   tools/fuzz.sh [SECONDS]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DI3_FUZZ_BUILD:-$root/build/fuzz}
seconds=${1:-60}
regressions=$root/tests/core/regressions

bash "$root/tools/setup.sh" # clang-14 and its libFuzzer runtime (libclang-rt-14-dev)
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++-14 -DDI3_FUZZ=ON -DDI3_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target fuzz_playlist fuzz_id3 fuzz_wildcard

status=0
for target in fuzz_playlist fuzz_id3 fuzz_wildcard; do
    corpus=$build/corpus/$target
    artifacts=$build/artifacts/$target
    rm -rf "$artifacts"
    mkdir -p "$corpus" "$artifacts"
    cp "$regressions"/* "$corpus"/ 2>/dev/null || true
    echo "== $target for ${seconds}s"
    if ! "$build/fuzz/$target" -max_total_time="$seconds" -rss_limit_mb=4096 -print_final_stats=1 \
        -artifact_prefix="$artifacts/" "$corpus"; then
        status=1
    fi
    for input in "$artifacts"/*; do
        [ -f "$input" ] || continue
        cp "$input" "$regressions/$target-$(basename "$input")"
        echo "kept $regressions/$target-$(basename "$input")"
    done
done
exit $status
