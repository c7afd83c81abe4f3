#!/usr/bin/env bash
# ./test.sh: sets up and builds (warnings as errors), builds again with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test of both builds. Non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh build -DGC_WERROR=ON
scripts/setup.sh build-asan -DGC_WERROR=ON -DGC_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1
status=0
echo "== tests"
ctest --test-dir build --output-on-failure -j"$(nproc)" || status=1
echo "== tests under the sanitizers"
ctest --test-dir build-asan --output-on-failure -j"$(nproc)" || status=1
exit $status
