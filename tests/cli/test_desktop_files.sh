#!/usr/bin/env bash
# The desktop entry and the AppStream file pass their validators, and the
# file type recognises configurations by their root element while a plain
# XML file stays plain XML: test_desktop_files.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
desktop="$source_dir/data/desktop"
desktop-file-validate "$desktop/com.jqxautomation.JqxZpCfg.desktop"
appstreamcli validate --no-net "$desktop/com.jqxautomation.JqxZpCfg.metainfo.xml" >/dev/null
# No placeholder address that a validator with network checks would follow.
if grep -rn 'example\.com' "$desktop" "$source_dir/doc"; then
  echo "placeholder addresses left"
  exit 1
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/mime/packages"
cp "$desktop/jqx-zp-cfg-mime.xml" "$work/mime/packages/jqx-zp-cfg.xml"
update-mime-database "$work/mime" 2>/dev/null
printf '<?xml version="1.0"?>\n<note><to>anyone</to></note>\n' >"$work/plain.xml"
type_of() {
  XDG_DATA_HOME="$work" XDG_DATA_DIRS="$work:/usr/share" \
    gio info -a standard::content-type "$1" | awk '/content-type/ {print $2}'
}
for example in "$source_dir"/examples/*.xml; do
  [[ "$(type_of "$example")" == application/x-jqx-zp-cfg ]] || {
    echo "$example: $(type_of "$example")"
    exit 1
  }
done
[[ "$(type_of "$work/plain.xml")" == application/xml ]] || { echo "plain XML: $(type_of "$work/plain.xml")"; exit 1; }
echo "desktop files and file type work"
