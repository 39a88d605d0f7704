#!/usr/bin/env bash
# The batches scripts/test-sanitized runs: every test program in one batch only, and
# every case of the build taken by exactly one batch's labels or by the final run of the
# unlabelled checks, so that running the batches one after another runs the suite.
# Usage: test_program_batches_test.sh <build> <ctest> <python>
set -euo pipefail
build=$1 ctest=$2 python=$3
here=$(cd "$(dirname "$0")/.." && pwd)
listing="$build/test_program_folders.txt"
# Counted without the fixtures' set-up and clean-up, which CTest adds to each selection.
count() { "$ctest" --test-dir "$build" -N -FA ".*" "$@" | sed -n 's/^Total Tests: //p'; }

failures=0
batches=$("$python" "$here/lib/test_program_batches.py" "$listing" 60)
taken=0
while IFS=$'\t' read -r -u 3 labels targets files; do
  n=$(count -L "$labels")
  [[ $n -gt 0 ]] || { echo "FAIL: batch $labels takes no case" >&2; failures=$((failures + 1)); }
  taken=$((taken + n))
done 3<<<"$batches"
checks=$(count -LE '^folder:')
total=$(count)
if [[ $((taken + checks)) -ne $total ]]; then
  echo "FAIL: the batches take $taken cases and the checks $checks, of $total" >&2
  failures=$((failures + 1))
fi
# Each program once, in the batch of its folder.
if ! diff <(cut -d' ' -f2 "$listing" | sort) <(cut -f2 <<<"$batches" | tr ' ' '\n' | sort); then
  echo "FAIL: the batches' programs differ from the build's (above)" >&2
  failures=$((failures + 1))
fi
# No unlabelled check runs a test program: the programs are gone when the checks run.
programs=$(cut -d' ' -f3 "$listing" | sort -u)
while read -r command; do
  if grep -qxF -- "$command" <<<"$programs"; then
    echo "FAIL: a check without a folder label runs the test program $command" >&2
    failures=$((failures + 1))
  fi
done < <("$ctest" --test-dir "$build" -N -LE '^folder:' --show-only=json-v1 |
         "$python" -c 'import json,sys; [print(t["command"][0]) for t in json.load(sys.stdin)["tests"] if t.get("command")]')
[[ $failures -eq 0 ]] && echo "$(wc -l <<<"$batches") batches take the $taken cases of the test programs; $checks checks run after them"
exit $((failures > 0))
