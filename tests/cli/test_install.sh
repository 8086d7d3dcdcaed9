#!/usr/bin/env bash
# Installs the build into a temporary prefix and runs the installed tool from
# another folder: the lookup libraries and the catalogue must be found.
# test_install.sh BUILD_DIR
set -euo pipefail
build="$1"
prefix="$(mktemp -d)"
elsewhere="$(mktemp -d)"
trap 'rm -rf "$prefix" "$elsewhere"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
cd "$elsewhere"
tool="$prefix/bin/jqx-zp-tool"
[[ "$("$tool" unit 32)" == "Degrees Celsius" ]] || { echo "unit lookup failed"; exit 1; }
"$tool" catalogue 3 | grep -q '^2	5-8	5	4	' || { echo "catalogue lookup failed"; exit 1; }
# Only the one export, and nothing of the project among the needed libraries.
libs="$(find "$prefix/lib" -path '*/jqx-zp-cfg/lib*.so')"
[[ "$(wc -l <<<"$libs")" == 2 ]] || { echo "private libraries: $libs"; exit 1; }
for lib in $libs; do
  exports="$(nm -D --defined-only "$lib" | awk '$2 == "T" {print $3}')"
  [[ "$(wc -l <<<"$exports")" == 1 ]] || { echo "$lib exports: $exports"; exit 1; }
  if readelf -d "$lib" | grep NEEDED | grep -qv 'libc\.so\|libasan\|libubsan\|libgcc\|libstdc\|libm\.so'; then
    readelf -d "$lib" | grep NEEDED
    exit 1
  fi
done
# The manual pages and the completion are where man and bash look for them.
for file in share/man/man1/jqx-zp-tool.1.gz share/man/man1/jqx-zp-gwsim.1.gz share/man/man1/jqx-zp-cfg.1.gz \
  share/doc/jqx-zp-cfg/copyright share/doc/jqx-zp-cfg/changelog.gz \
  share/bash-completion/completions/jqx-zp-tool share/applications/com.jqxautomation.JqxZpCfg.desktop \
  share/mime/packages/jqx-zp-cfg.xml share/metainfo/com.jqxautomation.JqxZpCfg.metainfo.xml \
  share/icons/hicolor/scalable/apps/jqx-zp-cfg.svg share/jqx-zp-cfg/manual/index.html \
  share/jqx-zp-cfg/manual/screenshots/main-window.png; do
  [[ -f "$prefix/$file" ]] || { echo "$file not installed"; exit 1; }
done
# The desktop program starts from the installed tree and finds its manual.
"$prefix/bin/jqx-zp-cfg" --version | grep -q '^jqx-zp-cfg ' || { echo "jqx-zp-cfg --version failed"; exit 1; }
python3 "$(dirname "$0")/check_manual_links.py" "$prefix/share/jqx-zp-cfg/manual" >/dev/null ||
  { echo "installed manual has broken links"; exit 1; }
echo "installed tree works"
