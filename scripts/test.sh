#!/usr/bin/env bash
# Installs missing dependencies, then builds and runs every test twice: once in a
# normal build, once with AddressSanitizer and UndefinedBehaviorSanitizer (clang),
# followed by a short bounded run of every fuzz target.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
fuzz_seconds="${FUZZ_SECONDS:-20}"
# Most tests wait on serial lines and timers rather than compute: twice as
# many at a time as there are cores.
jobs=$(($(nproc) * 2))
"$root/scripts/install-deps.sh"

echo "== sanitizer build (clang, ASan+UBSan) and fuzz targets"
CC=clang CXX=clang++ "$root/scripts/build.sh" "$root/build-asan" -DJQX_SANITIZE=ON -DJQX_FUZZ=ON
(cd "$root/build-asan" && ctest --output-on-failure -j"$jobs")
"$root/scripts/fuzz.sh" "$fuzz_seconds"

echo "== normal build"
"$root/scripts/build.sh" "$root/build"
cd "$root/build" && ctest --output-on-failure -j"$jobs"
