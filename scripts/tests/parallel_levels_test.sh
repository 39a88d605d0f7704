#!/usr/bin/env bash
# Runs scripts/test and scripts/run in a copy of the scripts with cmake, ctest, nproc
# and dpkg-query replaced by stand-ins that record their arguments, and checks how
# many jobs the build and the tests were given with and without the variables that
# CMake and CTest read.
set -euo pipefail
source_scripts="$(cd "$(dirname "$0")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree" "$work/bin" "$work/tree/build/root/TarvoWin32"
cp -r "$source_scripts" "$work/tree/scripts"
log="$work/calls.log"
for tool in cmake ctest TarvoWin; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$log" > "$work/bin/$tool"
done
printf '#!/bin/sh\necho 7\n' > "$work/bin/nproc"
printf '#!/bin/sh\necho "install ok installed"\n' > "$work/bin/dpkg-query"
mv "$work/bin/TarvoWin" "$work/tree/build/root/TarvoWin32/TarvoWin"
chmod +x "$work/bin/"* "$work/tree/build/root/TarvoWin32/TarvoWin"

failures=0
# expect <script> <expected line> [VAR=value ...]
expect() {
  local script="$1" expected="$2"
  shift 2
  : > "$log"
  env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL PATH="$work/bin:$PATH" "$@" \
    "$work/tree/scripts/$script" > /dev/null
  if ! grep -qxF -- "$expected" "$log"; then
    echo "FAIL: scripts/$script with [$*]: no call '$expected'; calls were:" >&2
    sed 's/^/  /' "$log" >&2
    failures=$((failures + 1))
  fi
}

expect test "cmake --build build --parallel 7"
expect test "ctest --test-dir build --parallel 7 --output-on-failure --timeout 600"
expect test "cmake --build build --parallel 3" CMAKE_BUILD_PARALLEL_LEVEL=3
expect test "ctest --test-dir build --parallel 7 --output-on-failure --timeout 600" CMAKE_BUILD_PARALLEL_LEVEL=3
expect test "ctest --test-dir build --parallel 2 --output-on-failure --timeout 600" CTEST_PARALLEL_LEVEL=2
expect test "cmake --build build --parallel 7" CTEST_PARALLEL_LEVEL=2
expect run "cmake --build build --parallel 7"
expect run "cmake --build build --parallel 4" CMAKE_BUILD_PARALLEL_LEVEL=4

if ((failures > 0)); then
  exit 1
fi
echo "the scripts give the build and the tests the job counts asked for"
