#!/usr/bin/env bash
# Runs scripts/run on stand-ins (stand_ins.sh) and checks what a newcomer's console
# shows: the installation's files are listed in build/out/installation.txt, not on the
# console, and the main job's log goes to build/out/main_job.log; with --interactive
# the system starts through the desktop launcher on a drive of its own that holds the
# sample project.
set -euo pipefail
source "$(dirname "$0")/stand_ins.sh"

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

tree="$work/tree"
for i in $(seq 1 40); do
  echo "data $i" > "$tree/build/root/TarvoWin32/Fajl_$i.dat"
done
echo "minta" > "$tree/build/root/TarvoWin32/Data/Mintaprojekt.All/Mintaprojekt.Let"

out="$work/out.txt"
: > "$log"
env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL PATH="$work/bin:$PATH" "$tree/scripts/run" > "$out" 2>&1
if grep -q "Fajl_" "$out"; then
  fail "the console lists the installation's files:"
  sed 's/^/  /' "$out" >&2
fi
for i in 1 40; do
  grep -qx "TarvoWin32/Fajl_$i.dat" "$tree/build/out/installation.txt" ||
    fail "build/out/installation.txt does not list TarvoWin32/Fajl_$i.dat"
done
grep -q "build/out/installation.txt" "$out" || fail "the console does not say where the listing is"
grep -q -- "--log $tree/build/out/main_job.log" "$log" || fail "the main job's log does not go to build/out/main_job.log"
grep -q "build/out/main_job.log" "$out" || fail "the console does not say where the main job's log is"
lines=$(wc -l < "$out")
((lines <= 30)) || fail "the console shows $lines lines"
grep -q -- "cmake -S" "$log" || fail "the first run did not configure the build folder"

# A build folder configured once is not configured again (the build tool does it
# itself when a CMakeLists.txt changed).
: > "$tree/build/build.ninja"
: > "$log"
env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL PATH="$work/bin:$PATH" "$tree/scripts/run" > "$out" 2>&1
if grep -q -- "cmake -S" "$log"; then
  fail "the second run configured the build folder again"
fi
grep -q -- "cmake --build build" "$log" || fail "the second run did not build"
rm "$tree/build/build.ninja"

: > "$log"
env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL DISPLAY=:77 PATH="$work/bin:$PATH" \
  "$tree/scripts/run" --interactive > "$out" 2>&1 || fail "scripts/run --interactive failed: $(cat "$out")"
drive="$tree/build/interactive/root"
grep -q -- "TarvoWin --root $drive --display :77" "$log" ||
  { fail "the system did not start on the interactive drive; calls were:"; sed 's/^/  /' "$log" >&2; }
[[ -f $drive/TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Let ]] ||
  fail "the interactive drive has no sample project in its projects folder"
[[ -f $drive/TarvoWin32/Fajl_7.dat ]] || fail "the interactive drive lacks the installation's files"
# A second start keeps what the designer changed.
echo "changed" > "$drive/TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Let"
env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL DISPLAY=:77 PATH="$work/bin:$PATH" \
  "$tree/scripts/run" --interactive > "$out" 2>&1 || fail "the second scripts/run --interactive failed"
[[ $(cat "$drive/TarvoWin32/Projects/Mintaprojekt.All/Mintaprojekt.Let") == changed ]] ||
  fail "the second start replaced the designer's project"

if ((failures > 0)); then
  exit 1
fi
echo "the console shows where the listing and the log are; the interactive run has a drive with the sample"
