#!/usr/bin/env bash
# The manual pages render without warnings and say the version the programs
# print; the bash completion offers the commands and each command's options.
# test_man_and_completion.sh SOURCE_DIR BUILD_BIN_DIR
set -euo pipefail
source_dir="$1"
bin="$2"
for page in "$source_dir"/doc/man/*.1; do
  warnings="$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
  [[ -z "$warnings" ]] || { echo "$page: $warnings"; exit 1; }
  program="$(basename "$page" .1)"
  version="$("$bin/$program" --version | awk '{print $2}')"
  grep -q "\"jqx-zp-cfg $version\"" "$page" || { echo "$page does not say version $version"; exit 1; }
done

source "$source_dir/data/completion/jqx-zp-tool"
offered() {
  COMP_WORDS=("$@")
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _jqx_zp_tool
  echo "${COMPREPLY[*]}"
}
check() {
  local expected="$1"
  shift
  local got
  got="$(offered "$@")"
  [[ "$got" == "$expected" ]] || { echo "completing '$*': got '$got', expected '$expected'"; exit 1; }
}
check "download" jqx-zp-tool dow
check "hexfloat" jqx-zp-tool hex
check "--port -o --trace" jqx-zp-tool upload -
check "input output" jqx-zp-tool memory --area ""
check "--firmware" jqx-zp-tool frames x.xml --
# A name with a space is one candidate; folders are offered for descent and
# bash is asked to quote names and mark folders.
names="$(mktemp -d)"
trap 'rm -rf "$names"' EXIT
touch "$names/my plant.xml" "$names/notes.txt"
mkdir "$names/my site"
offered jqx-zp-tool show "$names/my" >/dev/null
[[ ${#COMPREPLY[@]} == 2 ]] || { echo "names with spaces split: ${COMPREPLY[*]}"; exit 1; }
[[ " ${COMPREPLY[0]} | ${COMPREPLY[1]} " == *"$names/my plant.xml"* ]] || { echo "no file offered"; exit 1; }
[[ "$(complete -p jqx-zp-tool)" == *"-o filenames"* ]] || { echo "completion lacks -o filenames"; exit 1; }
# Every command of the usage text is offered.
for command in $("$bin/jqx-zp-tool" --help | awk '$1 == "jqx-zp-tool" {print $2}' | grep -v '^-'); do
  [[ " $(offered jqx-zp-tool "") " == *" $command "* ]] || { echo "$command not offered"; exit 1; }
done
echo "manual pages and completion work"
