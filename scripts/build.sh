#!/usr/bin/env bash
# Configures and builds one build tree: build.sh DIR [extra cmake arguments...]
# Prints the full log on failure and the compiler's warnings on success (the
# project keeps them at zero). Uses ccache when it is installed.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
dir="$1"
shift
mkdir -p "$dir"
log="$dir/build.log"
launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # The window targets use precompiled headers, which ccache caches only
  # when it may ignore their time stamps and predefined macros.
  export CCACHE_SLOPPINESS=pch_defines,time_macros
  # Paths inside the checkout are hashed relative to it, and the working
  # folder not at all, so a fresh clone elsewhere finds what an earlier one
  # compiled (its debug information then names the earlier folder).
  export CCACHE_BASEDIR="$root"
  export CCACHE_NOHASHDIR=1
fi
if ! { cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${launcher[@]}" "$@" &&
  cmake --build "$dir"; } >"$log" 2>&1; then
  cat "$log" >&2
  exit 1
fi
warnings="$(grep -c 'warning:' "$log" || true)"
if ((warnings > 0)); then
  echo "$dir: $warnings compiler warnings:" >&2
  grep -A3 'warning:' "$log" >&2
fi
