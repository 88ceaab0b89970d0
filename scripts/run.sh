#!/usr/bin/env bash
# Sets up, builds and starts the clock display on the bundled configuration.
# Without a display it writes a snapshot picture instead and prints its path.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHORIV_BUILD_TESTS=OFF >/dev/null
cmake --build build -j"$(nproc)"

if [[ -x build/app/horiv ]]; then
  exec build/app/horiv "$@"
fi
exec build/tools/horiv-render --list "$@"
