#!/usr/bin/env bash
# Pictures of the main window and its dialogs, made without a display:
# screenshots.sh [FOLDER] (default doc/screenshots). Needs a build in build/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
folder="${1:-$root/doc/screenshots}"
cd "$root/build/bin"
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$(mktemp -d)}" \
  ./jqx-zp-cfg --screenshots "$folder" "$root/examples/advanced.xml" 2>/dev/null
