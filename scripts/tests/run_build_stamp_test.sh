#!/usr/bin/env bash
# Runs scripts/run on stand-ins (stand_ins.sh) again and again and checks when it asks
# the build tool for the main job's build: after a build that succeeded it does not
# while nothing changed, and it does again once a source changed, a file came into or
# went from a folder of the tree, a file of the installation went, or the build before
# failed.
set -euo pipefail
source "$(dirname "$0")/stand_ins.sh"

tree="$work/tree"
mkdir -p "$tree/drawcore/render"
echo "int x;" > "$tree/drawcore/render/line.cpp"
echo "program" > "$tree/build/root/TarvoWin32/Drawcore32.dll"
: > "$tree/build/build.ninja"
failures=0

# run_expecting <built|not built> <what was done before>
run_expecting() {
  local expected="$1" what="$2" status=0
  : > "$log"
  env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL PATH="$work/bin:$PATH" "$tree/scripts/run" \
    > "$work/out.txt" 2>&1 || status=$?
  local got="not built"
  grep -q -- "^cmake --build build .*--target product" "$log" && got="built"
  if [[ $got != "$expected" ]]; then
    echo "FAIL: $what: the run $got the product, expected $expected; calls were:" >&2
    sed 's/^/  /' "$log" >&2
    failures=$((failures + 1))
  fi
  return $status
}

# Time stamps of a file system tick apart, so that a change is newer than the stamp.
tick() { sleep 0.05; }

run_expecting built "the first run"
run_expecting "not built" "a second run with nothing changed"
tick
echo "int y;" >> "$tree/drawcore/render/line.cpp"
run_expecting built "a source changed"
run_expecting "not built" "a run after the rebuild"
tick
echo "int z;" > "$tree/drawcore/render/arc.cpp"
run_expecting built "a source came"
tick
rm "$tree/drawcore/render/arc.cpp"
run_expecting built "a source went"
tick
rm "$tree/build/root/TarvoWin32/Drawcore32.dll"
run_expecting built "a file of the installation went"
tick
echo "program" > "$tree/build/root/TarvoWin32/Drawcore32.dll"
run_expecting built "the file came back"
tick
# A build that fails leaves no stamp: the next run asks again, with nothing changed.
cp "$work/bin/cmake" "$work/cmake.ok"
printf '#!/bin/sh\necho "cmake $*" >> "%s"\nexit 1\n' "$log" > "$work/bin/cmake"
echo "int broken" >> "$tree/drawcore/render/line.cpp"
if run_expecting built "a source changed, the build fails"; then
  echo "FAIL: scripts/run went on after its build failed" >&2
  failures=$((failures + 1))
fi
cp "$work/cmake.ok" "$work/bin/cmake"
run_expecting built "the run after a failed build"
run_expecting "not built" "a run after the build that succeeded"
tick
: > "$tree/build/build.ninja"
run_expecting built "the build's manifest was made again"

if ((failures > 0)); then
  exit 1
fi
echo "the run asks the build tool only when something the build reads changed since its last success"
