#!/usr/bin/env bash
# Installs missing dependencies, builds, and runs the program's demo.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
exec "$root/build/bin/jqx-zp-tool" demo "$@"
