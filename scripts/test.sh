#!/usr/bin/env bash
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer (warnings are
# errors) and runs every test: unit and offscreen GUI tests, the fuzzers for a few
# seconds each, the real-window tests under Xvfb and under a headless Wayland compositor, and
# the desktop tests once per desktop font, without and with a window manager, and at a font
# DPI of 144; the tests that start threads once more under ThreadSanitizer; then the format of
# every C++ file and clang-tidy on the changed ones. Benchmarks are built, not run.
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

# Tests labelled desktop hold under every desktop font and window manager; those labelled
# ratio1 also expect a device pixel ratio of 1, which a font DPI of 144 makes 1.5. The runs of
# a test in each translation catalogue (labelled catalogue) measure text, which a window
# manager does not change: they run once per font.
if ctest --test-dir "$build" -N -L desktop | grep -q 'Total Tests: [1-9]'; then
  started=$SECONDS
  for font in noto cantarell dejavu liberation; do
    for wm in none openbox; do
      skip=()
      [[ $wm == none ]] || skip=(-LE catalogue)
      xvfb-run -a -s "-screen 0 1280x1024x24" scripts/desktop_tests.sh "$build" "$font-$wm" \
        "$PWD/tests/fonts/$font.conf" "$wm" "${skip[@]}" || status=1
    done
  done
  QT_FONT_DPI=144 xvfb-run -a -s "-screen 0 1280x1024x24" scripts/desktop_tests.sh "$build" \
    noto-dpi144 "$PWD/tests/fonts/noto.conf" none -LE 'ratio1|catalogue' || status=1
  echo "desktop runs: $((SECONDS - started)) s"
fi

# The tests labelled threads start threads of the program's own (the font read-ahead, the
# waiter of started programs): built once more under ThreadSanitizer and run again.
tsan="$build-tsan"
# Their programs are built; the fixtures they need (the test locales) are scripts that run.
mapfile -t threaded < <(ctest --test-dir "$build" -N -L threads -FA '.*' |
  sed -n 's/^ *Test *#[0-9]*: //p')
if [[ ${#threaded[@]} -gt 0 ]]; then
  cmake -S . -B "$tsan" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DHORIV_WERROR=ON -DHORIV_TSAN=ON -DHORIV_BUILD_BENCH=OFF \
    -DHORIV_LINK_COMPILE_COMMANDS=OFF >/dev/null
  cmake --build "$tsan" -j"$(nproc)" --target "${threaded[@]}"
  mkdir -p "$tsan/xdg-runtime"
  chmod 0700 "$tsan/xdg-runtime"
  TSAN_OPTIONS="halt_on_error=1 suppressions=$PWD/scripts/tsan.supp" \
    xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$tsan" --output-on-failure -L threads || status=1
fi

scripts/check_style.sh "$build" || status=1
exit $status
