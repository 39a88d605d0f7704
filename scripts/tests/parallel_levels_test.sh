#!/usr/bin/env bash
# Runs scripts/test and scripts/run in a copy of the scripts with cmake, ctest, nproc
# and dpkg-query replaced by stand-ins that record their arguments, and checks how
# many jobs the build and the tests were given with and without the variables that
# CMake and CTest read.
set -euo pipefail
source "$(dirname "$0")/stand_ins.sh"

failures=0
# expect <script> <expected line> [VAR=value ...]
expect() {
  local script="$1" expected="$2"
  shift 2
  stand_ins_run "$script" "$@"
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
expect run "cmake --build build --parallel 7 --target product"
expect run "cmake --build build --parallel 4 --target product" CMAKE_BUILD_PARALLEL_LEVEL=4

if ((failures > 0)); then
  exit 1
fi
echo "the scripts give the build and the tests the job counts asked for"
