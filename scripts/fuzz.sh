#!/usr/bin/env bash
# Runs every fuzz target for a bounded time: fuzz.sh [SECONDS_PER_TARGET]
# Expects the sanitizer build tree (build-asan) configured with -DJQX_FUZZ=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
bin="$root/build-asan/bin"
for target in "$bin"/fuzz_*; do
  [[ -x "$target" ]] || continue
  name="$(basename "$target")"
  corpus="$root/build-asan/fuzz-corpus/$name"
  mkdir -p "$corpus"
  seeds=()
  for dir in "$root/fuzz/seeds/${name#fuzz_}" "$root/build-asan/fuzz/seeds/$name"; do
    [[ -d "$dir" ]] && seeds+=("$dir")
  done
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$root/build-asan/$name-" \
    "$corpus" "${seeds[@]}" >"$root/build-asan/$name.log" 2>&1 || {
    tail -n 40 "$root/build-asan/$name.log" >&2
    echo "$name found a failure; keep its input in fuzz/regressions/${name#fuzz_}/" >&2
    exit 1
  }
done
