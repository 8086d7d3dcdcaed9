#!/usr/bin/env bash
# Runs a fuzz target once over every file in the given folders (those that
# exist): replay.sh TARGET FOLDER...
set -euo pipefail
target="$1"
shift
inputs=()
for folder in "$@"; do
  [[ -d "$folder" ]] || continue
  while IFS= read -r -d '' file; do inputs+=("$file"); done < <(find -L "$folder" -type f -print0)
done
((${#inputs[@]} == 0)) && { echo "no inputs"; exit 0; }
exec "$target" -runs=1 "${inputs[@]}"
