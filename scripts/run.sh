#!/usr/bin/env bash
# Installs missing dependencies, builds, and starts the desktop program with
# a simulated gateway. Without a display it says so, writes pictures of the
# window and its dialogs to build/screenshots/ and runs the command-line demo.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build"
bin="$root/build/bin"
if [[ -n "${DISPLAY:-}" || -n "${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin/jqx-zp-cfg" --demo "$@"
fi
echo "No display: writing screenshots to build/screenshots/ and running the command-line demo." >&2
"$root/scripts/screenshots.sh" "$root/build/screenshots"
exec "$bin/jqx-zp-tool" demo
