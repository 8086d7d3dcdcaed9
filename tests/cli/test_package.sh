#!/usr/bin/env bash
# Builds the Debian package, unpacks it into a temporary root and runs the
# programs from there: test_package.sh BUILD_DIR
set -euo pipefail
build="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/*.deb)"
# Dependencies come from the shared libraries; the private libraries need no
# maintainer scripts.
dpkg-deb -f "$deb" Depends | grep -q 'libpugixml' || { echo "Depends misses libpugixml"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q 'libxlsxwriter' || { echo "Depends misses libxlsxwriter"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "Depends misses libqt6widgets6"; exit 1; }
# Clean at error level (warnings are reported, not failed on).
lintian --fail-on error "$deb" ||
  { echo "lintian reports errors"; exit 1; }
if dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qE 'postinst|postrm|preinst|prerm'; then
  echo "unexpected maintainer scripts"
  exit 1
fi
dpkg-deb -x "$deb" "$work/root"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
"$work/root/usr/bin/jqx-zp-tool" --version | grep -q '^jqx-zp-tool ' || exit 1
[[ "$("$work/root/usr/bin/jqx-zp-tool" unit 32)" == "Degrees Celsius" ]] || { echo "unit lookup failed"; exit 1; }
"$work/root/usr/bin/jqx-zp-tool" demo >"$work/demo.log" 2>&1 || { cat "$work/demo.log"; exit 1; }
grep -q "Verify: the gateway holds this configuration." "$work/demo.log" || { cat "$work/demo.log"; exit 1; }
"$work/root/usr/bin/jqx-zp-cfg" --version | grep -q '^jqx-zp-cfg ' || exit 1
# The window program opens (offscreen) and pictures itself from the package.
QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work" XDG_CONFIG_HOME="$work/config" \
  "$work/root/usr/bin/jqx-zp-cfg" --screenshots "$work/shots" >/dev/null 2>&1 ||
  { echo "jqx-zp-cfg did not run from the package"; exit 1; }
[[ -s "$work/shots/main-window.png" ]] || { echo "no picture of the main window"; exit 1; }
echo "package installs and runs"
