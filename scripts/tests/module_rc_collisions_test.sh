#!/usr/bin/env bash
# The collision list names an id that a module's script takes from the module library
# by pushing the library's text out with a guard, and a dialog that both define; an id
# only one side defines, or one a library part leaves out for its own feature, is no
# collision. --fail turns a collision into exit status 1.
set -euo pipefail
python="${1:-python3}"
tool="$(cd "$(dirname "$0")/.." && pwd)/module_rc_collisions.py"
work=$(mktemp -d "${TMPDIR:-/tmp}/module_rc_collisions.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/resources/ModuleCommon" "$work/resources/Alpha" "$work/resources/Beta"
cat > "$work/resources/ModuleCommon/ModuleCommon.rc" <<'RC'
// the library's texts
STRINGTABLE
BEGIN
#ifndef MODULE_OWN_TEXT_5
  5, "A könyvtár szövege"
#endif
  6, "Közös"
#ifdef MODULE_EXTRA
  8, "Csak a bővítéssel"
#endif
END
#ifndef MODULE_OWN_BOX
SHAREDBOX DIALOG 0, 0, 10, 10
BEGIN
END
#endif
RC
cat > "$work/resources/Alpha/Alpha.rc" <<'RC'
#define MODULE_OWN_TEXT_5 1
#define MODULE_OWN_BOX 1
#include "../ModuleCommon/ModuleCommon.rc"
#include "parts.rc"
STRINGTABLE
BEGIN
  5, "A modul szövege"
  7, "Saját"
  8, "A modul nyolcasa"
END
RC
cat > "$work/resources/Alpha/parts.rc" <<'RC'
SharedBox DIALOG 0, 0, 20, 20
BEGIN
END
RC
# A module that takes the library in as it stands collides nowhere.
cat > "$work/resources/Beta/Beta.rc" <<'RC'
#include "../ModuleCommon/ModuleCommon.rc"
STRINGTABLE
BEGIN
  9, "Más"
END
RC

out=$("$python" "$tool" --root "$work")
expected="Alpha/Alpha.rc: 2 colliding ids; strings 5
  string 5: Alpha/Alpha.rc:7; ModuleCommon/ModuleCommon.rc:5
  dialog SHAREDBOX: Alpha/parts.rc:1; ModuleCommon/ModuleCommon.rc:13
2 colliding ids in all"
if [[ "$out" != "$expected" ]]; then
  printf 'unexpected list:\n%s\n--- expected:\n%s\n' "$out" "$expected" >&2
  exit 1
fi
status=0
"$python" "$tool" --root "$work" --fail > /dev/null || status=$?
if ((status != 1)); then
  echo "--fail gave exit status $status on a collision" >&2
  exit 1
fi
rm -r "$work/resources/Alpha"
"$python" "$tool" --root "$work" --fail > /dev/null
echo "ok"
