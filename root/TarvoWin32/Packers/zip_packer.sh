#!/bin/bash
# The ZIP packer of the project manager's archive and restore, over the zip and unzip
# programs. ProjectSave.sh, ProjectLoad.sh, FieldSave.sh and FieldLoad.sh call it with
# their action and the project manager's eight arguments:
#
#   YES|REN  base-name  scope  project-name  folder  projects-folder-without-drive  drive  root
#
# Texts come in code page 1250 and paths as Windows paths: any drive but Z: is the
# installation drive, the folder two levels above this script; Z: is the Linux file
# system. Every name stays one argument here and is never read by a shell.
#
# A project archive "<base>.zip" holds the project folder "<project>.All/" as the
# projects folder holds it: with its common files only (scope NONE), with one field
# folder too (scope = that folder's name) or whole (PROJECT). A field archive
# "<base>#<field folder>.zip" holds the field folder as the project folder holds it.
# A restore checks the archive's listing before it unpacks anything: an entry with an
# absolute path, a ".." step, a backslash, a link or any other special file, or one
# outside the one folder the archive is for, refuses the whole archive. It unpacks into
# a fresh folder beside the target and puts the result in place only when all went
# well, so that a failed restore leaves the project as it was.
#
# Exit codes, which the project manager tells the designer in words: 0 done, 2 wrong
# arguments, 3 zip or unzip is not installed, 4 the archive or the project is not
# there, 5 the archive holds entries that would land outside its folder, 6 a project
# of the new name exists already, 1 any other failure.
set -u
export LC_ALL=C.UTF-8
shopt -s nullglob dotglob

fail() {
  local code=$1
  shift
  printf 'zip_packer: %s\n' "$*" >&2
  exit "$code"
}

(($# == 9)) || fail 2 "usage: zip_packer.sh project-save|project-load|field-save|field-load YES|REN base scope project folder projects drive root"
action=$1
mode=$2
drive_root=$(cd "$(dirname "$0")/../.." && pwd -P) || fail 1 "the installation drive cannot be found"

# A CP1250 text in UTF-8.
utf8() { printf '%s' "$1" | iconv -f CP1250 -t UTF-8; }

# Whether two names are the same without regard to case.
same_name() {
  local a=$1 b=$2
  [[ ${a,,} == "${b,,}" ]]
}

# The Linux path of a Windows path (CP1250), each component found without regard to
# case as the system finds it; components that do not exist are kept as written.
linux_path() {
  local win base rest part out entry found
  win=$(utf8 "$1") || return 1
  case $win in
    [Zz]:*) base="" ;;
    [A-Za-z]:*) base=$drive_root ;;
    *) return 1 ;;
  esac
  rest=${win:2}
  rest=${rest//\\//}
  out=$base
  local -a parts
  IFS=/ read -r -a parts <<<"$rest"
  for part in "${parts[@]}"; do
    case $part in
      "" | .) continue ;;
      ..)
        [[ $out != "$base" ]] && out=${out%/*}
        continue
        ;;
    esac
    if [[ -e $out/$part || -L $out/$part ]]; then
      out=$out/$part
      continue
    fi
    found=""
    for entry in "$out"/*; do
      if same_name "${entry##*/}" "$part"; then
        found=$entry
        break
      fi
    done
    out=${found:-$out/$part}
  done
  printf '%s\n' "${out:-/}"
}

base=$(utf8 "$3") || fail 2 "the base name is not CP1250 text"
scope=$(utf8 "$4") || fail 2 "the scope is not CP1250 text"
project=$(utf8 "$5") || fail 2 "the project name is not CP1250 text"
folder=$(linux_path "$6") || fail 2 "the archive folder is not a Windows path"
projects=$(linux_path "$8$7") || fail 2 "the projects folder is not a Windows path"

# Project and field folder names are plain words: letters, digits, '_' and '-'.
plain_name() { [[ -n $1 && $1 =~ ^[[:alnum:]_-]+$ ]]; }
plain_name "$base" || fail 2 "the base name is not a project name: $base"
plain_name "$project" || fail 2 "the project name is not a project name: $project"
[[ $scope == NONE || $scope == PROJECT ]] || plain_name "$scope" || fail 2 "the scope is not a field folder: $scope"

# The folder of a name inside a folder, found without regard to case.
inside() {
  local entry
  for entry in "$1"/*; do
    if same_name "${entry##*/}" "$2"; then
      printf '%s\n' "$entry"
      return 0
    fi
  done
  printf '%s\n' "$1/$2"
}

staging=""
cleanup() { [[ -n $staging && -d $staging ]] && rm -rf -- "$staging"; }
trap cleanup EXIT

need() {
  local program
  for program in "$@"; do
    command -v "$program" >/dev/null || fail 3 "the program '$program' is not installed (Debian packages zip and unzip)"
  done
}

# Packs the entries (paths relative to the current folder) into the archive, which
# replaces an older one of that name only once it is whole.
pack() {
  local archive=$1
  shift
  [[ -d $folder ]] || fail 4 "the archive folder does not exist: $folder"
  staging=$(mktemp -d "$folder/.zip_packer-XXXXXX") || fail 1 "no temporary folder in $folder"
  zip -q -X "$staging/archive.zip" "$@" || fail 1 "zip could not write $archive"
  mv -f -- "$staging/archive.zip" "$archive" || fail 1 "the archive cannot be put in place: $archive"
}

# The entries of a project folder for the scope: its files, the field folder named by
# the scope too, or everything below it.
project_entries() {
  local top=$1 field
  entries=("./$top")
  if [[ $scope == PROJECT ]]; then
    while IFS= read -r -d '' entry; do entries+=("./$entry"); done < <(find "$top" -mindepth 1 \( -type f -o -type d \) -print0)
    return
  fi
  while IFS= read -r -d '' entry; do entries+=("./$entry"); done < <(find "$top" -mindepth 1 -maxdepth 1 -type f -print0)
  if [[ $scope != NONE ]]; then
    field=$(inside "$top" "$scope")
    [[ -d $field ]] || fail 4 "the project has no field folder $scope"
    field=${field#./}
    while IFS= read -r -d '' entry; do entries+=("./$entry"); done < <(find "$field" \( -type f -o -type d \) -print0)
  fi
}

# Refuses the archive unless every entry is a file or a folder below the one folder
# "top/" (compared without regard to case), with no absolute path, no ".." step and
# no backslash. Prints the archive's own spelling of the folder.
listing_check() {
  local archive=$1 top=$2 names types count name own="" kind
  names=$(unzip -Z1 "$archive" 2>/dev/null) || fail 1 "the archive cannot be read: $archive"
  types=$(unzip -Zs "$archive" 2>/dev/null | sed '1,2d;$d' | cut -c1) || fail 1 "the archive cannot be read: $archive"
  count=$(unzip -Zs "$archive" 2>/dev/null | sed -n '2s/.*number of entries: *\([0-9]*\).*/\1/p')
  # A name with a line break in it would split the listing: the counts tell.
  [[ $(wc -l <<<"$names") == "$count" && $(wc -l <<<"$types") == "$count" ]] ||
    fail 5 "the archive's listing does not add up: $archive"
  while IFS= read -r kind; do
    [[ $kind == - || $kind == d || $kind == '?' ]] || fail 5 "the archive holds a link or a special file: $archive"
  done <<<"$types"
  while IFS= read -r name; do
    case $name in
      /* | *\\* | .. | ../* | */.. | */../*) fail 5 "the entry '$name' would land outside the projects folder" ;;
    esac
    same_name "${name%%/*}" "$top" && [[ $name == */* ]] || fail 5 "the entry '$name' is not inside $top/"
    [[ -z $own ]] && own=${name%%/*}
  done <<<"$names"
  printf '%s\n' "$own"
}

# Unpacks the archive (only the entries matching the pattern, when one is given, '*'
# not crossing a '/') into a fresh folder inside `into` and checks that nothing but
# files and folders came out.
unpack() {
  local archive=$1 into=$2
  shift 2
  staging=$(mktemp -d "$into/.zip_packer-XXXXXX") || fail 1 "no temporary folder in $into"
  if (($# > 0)); then
    unzip -q -o -W "$archive" "$1" -d "$staging" </dev/null || fail 1 "unzip could not unpack $archive"
  else
    unzip -q -o "$archive" -d "$staging" </dev/null || fail 1 "unzip could not unpack $archive"
  fi
  [[ -z $(find "$staging" ! -type f ! -type d -print -quit) ]] || fail 5 "the archive unpacked a link or a special file: $archive"
}

case $action in
  project-save)
    need zip
    cd "$projects" || fail 4 "the projects folder does not exist: $projects"
    top=$(inside . "$project.All")
    top=${top#./}
    [[ -d $top ]] || fail 4 "the project folder does not exist: $projects/$project.All"
    project_entries "$top"
    pack "$folder/$base.zip" "${entries[@]}"
    ;;
  field-save)
    need zip
    [[ $scope != NONE && $scope != PROJECT ]] || fail 2 "a field archive needs the field folder"
    project_folder=$(inside "$projects" "$project.All")
    cd "$project_folder" 2>/dev/null || fail 4 "the project folder does not exist: $project_folder"
    field=$(inside . "$scope")
    field=${field#./}
    [[ -d $field ]] || fail 4 "the project has no field folder $scope"
    entries=()
    while IFS= read -r -d '' entry; do entries+=("./$entry"); done < <(find "$field" \( -type f -o -type d \) -print0)
    pack "$folder/$base#$scope.zip" "${entries[@]}"
    ;;
  project-load)
    need unzip
    archive=$(inside "$folder" "$base.zip")
    [[ -f $archive ]] || fail 4 "the archive does not exist: $archive"
    [[ -d $projects ]] || fail 4 "the projects folder does not exist: $projects"
    # The archive holds one project folder, whatever its project was called.
    first=$(unzip -Z1 "$archive" 2>/dev/null | head -n 1)
    top=${first%%/*}
    [[ $top == *.All ]] && plain_name "${top%.All}" || fail 5 "the archive holds no project folder: $archive"
    top=$(listing_check "$archive" "$top") || exit $?
    target=$(inside "$projects" "$project.All")
    [[ $mode == REN && -e $target ]] && fail 6 "a project of that name exists already: $target"
    if [[ $scope == PROJECT ]]; then
      unpack "$archive" "$projects"
    else
      unpack "$archive" "$projects" "$top/*"
    fi
    restored=$staging/$top
    [[ -d $restored ]] || fail 1 "the archive held nothing of the project: $archive"
    # The project's own files carry its name: under a new name they take the new one.
    archived=${top%.All}
    if [[ $archived != "$project" ]]; then
      for file in "$restored/$archived".*; do
        [[ -f $file ]] && mv -- "$file" "$restored/$project.${file##*.}"
      done
    fi
    if [[ $scope == PROJECT ]]; then
      [[ -e $target ]] && { mv -- "$target" "$staging/replaced" || fail 1 "the project cannot be replaced: $target"; }
      mv -- "$restored" "$target" || fail 1 "the project cannot be put in place: $target"
    else
      mkdir -p -- "$target" || fail 1 "the project folder cannot be made: $target"
      for file in "$restored"/*; do
        [[ -f $file ]] && { mv -f -- "$file" "$target/" || fail 1 "the file cannot be put in place: $file"; }
      done
    fi
    ;;
  field-load)
    need unzip
    [[ $scope != NONE && $scope != PROJECT ]] || fail 2 "a field restore needs the field folder"
    archive=$(inside "$folder" "$base#$scope.zip")
    [[ -f $archive ]] || fail 4 "the archive does not exist: $archive"
    project_folder=$(inside "$projects" "$project.All")
    [[ -d $project_folder ]] || fail 4 "the project folder does not exist: $project_folder"
    own=$(listing_check "$archive" "$scope") || exit $?
    unpack "$archive" "$project_folder"
    target=$(inside "$project_folder" "$scope")
    [[ -e $target ]] && { mv -- "$target" "$staging/replaced" || fail 1 "the field cannot be replaced: $target"; }
    mv -- "$staging/$own" "$target" || fail 1 "the field cannot be put in place: $target"
    ;;
  *)
    fail 2 "unknown action: $action"
    ;;
esac
