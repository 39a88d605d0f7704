# Shared by scripts/run and scripts/test: install what is missing, configure, build.
# Sourced with the repository root as the current folder.

ensure_packages() {
  local wanted=() missing=() installed pkg state
  # Found installed before, with the package database and the list unchanged since:
  # nothing to look up again.
  local found=build/packages_found.txt
  state="$(stat -c '%Y %s' /var/lib/dpkg/status 2>/dev/null || true) $(cksum < scripts/packages.txt)"
  if [[ -f $found && "$(< "$found")" == "$state" ]]; then
    return 0
  fi
  while read -r pkg; do
    [[ -z "$pkg" || "$pkg" == \#* ]] && continue
    wanted+=("$pkg")
  done < scripts/packages.txt
  # One query for all of them: the package database is read once. dpkg-query
  # fails when a package is not known at all, which is just a missing one here.
  installed=$( (dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null || true) |
    awk '$NF == "installed" && $(NF-1) == "ok" { print $1 }')
  for pkg in "${wanted[@]}"; do
    grep -qx -- "$pkg" <<< "$installed" || missing+=("$pkg")
  done
  if ((${#missing[@]} == 0)); then
    mkdir -p build
    printf '%s\n' "$state" > "$found.new" && mv "$found.new" "$found"
    return 0
  fi
  if [[ $(id -u) -eq 0 ]]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "Missing Debian packages. Install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
}

# The machine's cores unless the caller has said how many jobs to run, with the
# variables that CMake and CTest themselves read.
build_jobs() {
  echo "${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
}

test_jobs() {
  echo "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
}

# True when nothing the build of a target reads can have changed since its last build
# succeeded: no file or folder of the tree (a file that came or went changes its
# folder), of the build's manifest or of the installation it made is newer than the
# stamp taken before that build began, and no package came or changed since. Ninja's
# own check reads its whole manifest (13 MB) and the tree's globs, most of a second run
# that has nothing to build.
built_since_stamp() {
  local stamp="$1" newer
  [[ -f $stamp && -f build/build.ninja && -d build/root ]] || return 1
  [[ /var/lib/dpkg/status -nt $stamp || build/build.ninja -nt $stamp || build/CMakeCache.txt -nt $stamp ]] &&
    return 1
  newer=$(find . \( -path ./build -o -path './build-*' -o -name .git \) -prune -o -newer "$stamp" -print -quit &&
    find build/root -newer "$stamp" -print -quit) || return 1
  [[ -z $newer ]]
}

# With a target, builds only it (and what it needs); without, everything, the tests too.
# A build folder that has been configured once is not configured again: Ninja runs
# CMake by itself when a CMakeLists.txt changed since. A target is not asked of the
# build again while nothing it reads changed since it was last built whole.
configure_and_build() {
  if [[ ! -f build/build.ninja ]]; then
    cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  fi
  if [[ -z ${1:-} ]]; then
    cmake --build build --parallel "$(build_jobs)"
    return
  fi
  local stamp="build/built_$1.stamp"
  built_since_stamp "$stamp" && return 0
  # Taken before the build starts, so that a file changed while it runs is newer; and
  # no stamp stands while the build has not succeeded.
  rm -f "$stamp"
  : > "$stamp.new"
  cmake --build build --parallel "$(build_jobs)" --target "$1"
  mv "$stamp.new" "$stamp"
}

# Every start of the system starts the resident web updater of its installation, and
# each test installation is one: at the end of a run the updaters that a build's
# installations left behind are ended (those of other installations are not touched).
end_updaters_of() {
  local build pid exe
  build="$(cd "$1" && pwd)"
  for pid in $(pgrep -x Netrefresh.exe || true); do
    exe="$(readlink "/proc/$pid/exe" 2>/dev/null || true)"
    case "$exe" in "$build"/*) kill "$pid" 2>/dev/null || true ;; esac
  done
}
