# Sourced by the scripts' tests: a copy of the scripts and of the desktop launcher in a
# fresh folder ($work/tree) with cmake, ctest, nproc (7 cores), dpkg-query (everything
# installed) and the host program replaced by stand-ins; cmake, ctest and the host
# program write each call, their arguments after their name, as a line of $log.
source_scripts="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/tree" "$work/bin" "$work/tree/build/root/TarvoWin32/Data/Mintaprojekt.All" \
  "$work/tree/build/root/TarvoWin32/Projects"
cp -r "$source_scripts" "$work/tree/scripts"
mkdir -p "$work/tree/host"
cp -r "$source_scripts/../host/desktop" "$work/tree/host/desktop"
log="$work/calls.log"
for tool in cmake ctest TarvoWin; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\n' "$tool" "$log" > "$work/bin/$tool"
done
printf '#!/bin/sh\necho 7\n' > "$work/bin/nproc"
# dpkg-query -W -f='${Package} ${Status}\n' pkg...: every package named is installed.
cat > "$work/bin/dpkg-query" <<'EOF'
#!/bin/sh
for arg in "$@"; do
  case "$arg" in -*) ;; *) echo "$arg install ok installed" ;; esac
done
EOF
mv "$work/bin/TarvoWin" "$work/tree/build/root/TarvoWin32/TarvoWin"
chmod +x "$work/bin/"* "$work/tree/build/root/TarvoWin32/TarvoWin"

# stand_ins_run <script> [VAR=value ...]: runs scripts/<script> on the stand-ins, with
# only the given build and test job variables set, into an empty $log. Each run builds:
# the stamp of the build before it is taken away.
stand_ins_run() {
  local script="$1"
  shift
  : > "$log"
  rm -f "$work/tree/build/"built_*.stamp
  env -u CMAKE_BUILD_PARALLEL_LEVEL -u CTEST_PARALLEL_LEVEL PATH="$work/bin:$PATH" "$@" \
    "$work/tree/scripts/$script" > /dev/null
}
