#!/usr/bin/env bash
# Runs every fuzz target for a bounded time, two at a time (one per core of
# a small machine): fuzz.sh [SECONDS_PER_TARGET] [TARGETS_AT_A_TIME]
# Expects the sanitizer build tree (build-asan) configured with -DJQX_FUZZ=ON.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
at_a_time="${2:-2}"
bin="$root/build-asan/bin"

# One target's run; on a failure its log's end and where to keep the input.
fuzz_one() {
  local target="$1" name corpus seeds=() dir
  name="$(basename "$target")"
  corpus="$root/build-asan/fuzz-corpus/$name"
  mkdir -p "$corpus"
  for dir in "$root/fuzz/seeds/${name#fuzz_}" "$root/build-asan/fuzz/seeds/$name"; do
    [[ -d "$dir" ]] && seeds+=("$dir")
  done
  echo "fuzzing $name for ${seconds}s"
  "$target" -max_total_time="$seconds" -rss_limit_mb=2048 -print_final_stats=0 \
    -artifact_prefix="$root/build-asan/$name-" \
    "$corpus" "${seeds[@]}" >"$root/build-asan/$name.log" 2>&1 || {
    tail -n 40 "$root/build-asan/$name.log" >&2
    echo "$name found a failure; keep its input in fuzz/regressions/${name#fuzz_}/" >&2
    return 1
  }
}

running=()
failed=0
for target in "$bin"/fuzz_*; do
  [[ -x "$target" ]] || continue
  fuzz_one "$target" &
  running+=("$!")
  if ((${#running[@]} >= at_a_time)); then
    wait "${running[0]}" || failed=1
    running=("${running[@]:1}")
  fi
done
for pid in "${running[@]}"; do
  wait "$pid" || failed=1
done
exit "$failed"
