#!/usr/bin/env bash
# The set-up installs what the system and its tests call: for each program or Python
# module that the tree uses, its Debian package is in scripts/packages.txt.
set -euo pipefail
repo="$(cd "$(dirname "$0")/../.." && pwd)"
listed() { grep -qx "$1" "$repo/scripts/packages.txt"; }

failures=0
# what the tree uses | where | the package
while IFS='|' read -r used where package; do
  if grep -rqE --exclude=packages_test.sh -- "$used" $(printf "$repo/%s " $where) 2>/dev/null && ! listed "$package"; then
    echo "FAIL: '$used' is used in $where but $package is not in scripts/packages.txt" >&2
    failures=$((failures + 1))
  fi
done <<'TABLE'
\bzip -q|root/TarvoWin32/Packers|zip
\bunzip -q|root/TarvoWin32/Packers|unzip
librecad|output host modules addons|librecad
import html5lib|output host modules addons scripts|python3-html5lib
import dbfread|output host modules addons scripts|python3-dbfread
Xvfb|host platform|xvfb
pdfinfo|host platform modules|poppler-utils
xdg-open|platform|xdg-utils
desktop-file-validate|host|desktop-file-utils
update-mime-database|host|shared-mime-info
TABLE
((failures == 0)) && echo "scripts/packages.txt installs what the tree calls"
exit $((failures > 0))
