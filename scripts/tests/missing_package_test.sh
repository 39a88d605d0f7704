#!/usr/bin/env bash
# On a machine that has never heard of one of the packages (dpkg-query fails for it,
# as on a fresh Debian), the set-up names it in the apt-get line it prints for a
# user who is not root, and stops with an error instead of going on silently.
set -euo pipefail
source "$(dirname "$0")/stand_ins.sh"

missing_pkg=$(grep -v '^#' "$work/tree/scripts/packages.txt" | grep -v '^$' | tail -1)
# dpkg-query as Debian's: the unknown package on stderr and exit status 1.
cat > "$work/bin/dpkg-query" <<EOF2
#!/bin/sh
status=0
for arg in "\$@"; do
  case "\$arg" in
    -*) ;;
    $missing_pkg) echo "dpkg-query: no packages found matching \$arg" >&2; status=1 ;;
    *) echo "\$arg install ok installed" ;;
  esac
done
exit \$status
EOF2
printf '#!/bin/sh\n[ "$1" = -u ] && echo 1000 || exec /usr/bin/id "$@"\n' > "$work/bin/id"
chmod +x "$work/bin/dpkg-query" "$work/bin/id"

failures=0
for script in run test; do
  : > "$log"
  status=0
  err=$(env PATH="$work/bin:$PATH" "$work/tree/scripts/$script" 2>&1 > /dev/null) || status=$?
  if ((status == 0)); then
    echo "FAIL: scripts/$script went on with $missing_pkg missing" >&2
    failures=$((failures + 1))
  fi
  if ! grep -q "apt-get install $missing_pkg\$" <<< "$err"; then
    echo "FAIL: scripts/$script did not name $missing_pkg; it said:" >&2
    sed 's/^/  /' <<< "$err" >&2
    failures=$((failures + 1))
  fi
  if [[ -s "$log" ]]; then
    echo "FAIL: scripts/$script built with a package missing:" >&2
    sed 's/^/  /' "$log" >&2
    failures=$((failures + 1))
  fi
done
((failures == 0)) && echo "a package the machine does not know is named, and nothing is built"
exit $((failures > 0))
