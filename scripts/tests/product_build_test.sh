#!/usr/bin/env bash
# Usage: product_build_test.sh <ninja> <build folder> <test objects list> [apart]
# Asks ninja, in the real build folder, for every command of the targets that scripts/run
# and scripts/test build (taken from their calls to a stand-in cmake) and checks that the
# main job's build compiles and links nothing of a test program or a test fixture, and
# that the test run's build makes all of them. The list is the build's
# test_objects.txt: lines "object <file>" and "fixture <file>". With "apart" (a build
# configured with TARVO_TEST_PROGRAMS_APART, whose runner builds the test programs a few
# at a time) the default target must make none of the test programs' files instead.
set -euo pipefail
ninja="$1" build="$(cd "$2" && pwd)" list="$3" apart="${4:-}"
source "$(dirname "$0")/stand_ins.sh"

# The targets of the script's "cmake --build build" call; none means every target.
built_targets() {
  stand_ins_run "$1"
  local line
  line="$(grep -m1 '^cmake --build build' "$log")" || { echo "scripts/$1 builds nothing" >&2; exit 1; }
  local targets="" take=0 word
  for word in $line; do
    if ((take)); then targets+=" $word"; take=0; fi
    [[ "$word" == --target ]] && take=1
  done
  targets="${targets# }"
  echo "${targets:-all}"
}

# Paths as ninja writes them: inside the build folder, without "./" steps.
in_build() {
  sed -e "s|^$build/||" -e 's|/\./|/|g'
}

# The build folder's files of the test programs and fixtures, one a line, sorted.
sed -n 's/^\(object\|fixture\) //p' "$list" | in_build | sort -u > "$work/test_files"
if [[ ! -s "$work/test_files" ]]; then
  echo "no test program in $list" >&2
  exit 1
fi

# The words of every command that building the targets runs from scratch, one a line.
command_words() {
  # shellcheck disable=SC2086
  "$ninja" -C "$build" -t commands $1 | tr ' ' '\n' | in_build | sort -u
}

failures=0
# fault <file of the files at fault> <what the script does to them>
fault() {
  if [[ -s "$1" ]]; then
    echo "FAIL: $2 $(wc -l < "$1") files of the tests, such as:" >&2
    head -5 "$1" | sed 's/^/  /' >&2
    failures=$((failures + 1))
  fi
}

run_targets="$(built_targets run)"
comm -12 "$work/test_files" <(command_words "$run_targets") > "$work/made_by_run"
fault "$work/made_by_run" "scripts/run builds ($run_targets)"
if [[ "$apart" == apart ]]; then
  sed -n 's/^object //p' "$list" | in_build | sort -u > "$work/program_files"
  comm -12 "$work/program_files" <(command_words all) > "$work/made_by_all"
  fault "$work/made_by_all" "with the test programs apart, the default target builds"
  if ((failures > 0)); then
    exit 1
  fi
  echo "scripts/run builds ($run_targets) no test program; the default target none of the $(wc -l < "$work/program_files") files of the test programs"
  exit 0
fi
test_targets="$(built_targets test)"
comm -23 "$work/test_files" <(command_words "$test_targets") > "$work/missed_by_test"
fault "$work/missed_by_test" "scripts/test builds ($test_targets) without"
if ((failures > 0)); then
  exit 1
fi
echo "scripts/run builds ($run_targets) no test program; scripts/test ($test_targets) builds all $(wc -l < "$work/test_files") of their files"
