#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer (warnings are
# errors) and runs every test: unit and offscreen GUI tests, the fuzzers for a few
# seconds each, and the real-window tests under Xvfb. Benchmarks are built, not run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

build=${HORIV_TEST_BUILD:-build-test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DHORIV_WERROR=ON -DHORIV_SANITIZE=ON -DHORIV_FUZZ=ON -DHORIV_BUILD_BENCH=ON >/dev/null
cmake --build "$build" -j"$(nproc)"

mkdir -p "$build/xdg-runtime"
chmod 0700 "$build/xdg-runtime"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

status=0
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" -LE x11 || status=1
if ctest --test-dir "$build" -N -L x11 | grep -q 'Total Tests: [1-9]'; then
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build" --output-on-failure -L x11 || status=1
fi
exit $status
