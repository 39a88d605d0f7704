// FindFirstFileA, FindNextFileA and FindClose: a folder's entries that match a
// Windows wildcard pattern, matched as the Windows file system matches them (case
// folded, with the MS-DOS rules for '*', '?' and '.'), in its sorted order.
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "files.h"
#include "filetime.h"
#include "handles.h"
#include "platform_paths.h"
#include "win32_file.h"

namespace platform {
namespace {

// A pattern compiled the way Windows hands it to the file system: '?' becomes a
// question mark that matches nothing at a period or at the end, a '.' before a
// wildcard or at the end also matches the end of the name, and a '*' before a '.'
// stops at the name's last period. "*.*" is plain '*'.
enum class Wild : uint8_t { kLiteral, kStar, kDosQm, kDosStar, kDosDot };

struct PatternItem {
  Wild kind;
  uint8_t upper;  // for literals
};

std::vector<PatternItem> CompilePattern(const std::string& pattern) {
  if (pattern == "*.*") return {{Wild::kStar, 0}};
  std::vector<PatternItem> items;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
    if (c == '?') {
      items.push_back({Wild::kDosQm, 0});
    } else if (c == '*') {
      items.push_back({next == '.' ? Wild::kDosStar : Wild::kStar, 0});
    } else if (c == '.' && (next == '?' || next == '*' || next == '\0')) {
      items.push_back({Wild::kDosDot, 0});
    } else {
      items.push_back({Wild::kLiteral, cp1250::ToUpper(static_cast<uint8_t>(c))});
    }
  }
  return items;
}

// Dynamic programming over (pattern item, name position): no backtracking blow-up
// with many stars.
bool PatternMatches(const std::vector<PatternItem>& pattern, const std::string& name) {
  const size_t p = pattern.size();
  const size_t n = name.size();
  const size_t lastDot = name.rfind('.');
  const size_t starLimit = lastDot == std::string::npos ? n : lastDot;
  // can[i][j]: pattern items i.. match name characters j..
  std::vector<std::vector<char>> can(p + 1, std::vector<char>(n + 1, 0));
  can[p][n] = 1;
  for (size_t i = p; i-- > 0;) {
    for (size_t j = n + 1; j-- > 0;) {
      const PatternItem& item = pattern[i];
      const bool atEnd = j == n;
      bool ok = false;
      switch (item.kind) {
        case Wild::kLiteral:
          ok = !atEnd && cp1250::ToUpper(static_cast<uint8_t>(name[j])) == item.upper && can[i + 1][j + 1];
          break;
        case Wild::kStar:
          ok = can[i + 1][j] || (!atEnd && can[i][j + 1]);
          break;
        case Wild::kDosQm:
          ok = atEnd || name[j] == '.' ? can[i + 1][j] : can[i + 1][j + 1];
          break;
        case Wild::kDosDot:
          ok = atEnd ? can[i + 1][j] : name[j] == '.' && can[i + 1][j + 1];
          break;
        case Wild::kDosStar:
          ok = can[i + 1][j] || (j < starLimit && can[i][j + 1]);
          break;
      }
      can[i][j] = ok ? 1 : 0;
    }
  }
  return can[0][0] != 0;
}

// The order NTFS lists a folder in: by the upper-case form of each character.
std::u16string SortKey(const std::string& name) {
  std::u16string key;
  key.reserve(name.size());
  for (char c : name) key.push_back(cp1250::kToUnicode[cp1250::ToUpper(static_cast<uint8_t>(c))]);
  return key;
}

struct FoundName {
  std::string windowsName;  // CP1250, as the caller sees it
  std::string linuxName;    // UTF-8, as the folder holds it
};

class FindObject final : public KernelObject {
 public:
  std::string folder;  // Linux path
  std::vector<FoundName> names;
  size_t next = 0;
};

bool HasBadPatternChar(const std::string& pattern) {
  for (unsigned char c : pattern)
    if (c < 32 || std::strchr("<>:\"|", c)) return true;
  return false;
}

// Fills the record for the next entry that still exists; false at the end.
bool FillNext(FindObject& find, WIN32_FIND_DATAA& data) {
  while (find.next < find.names.size()) {
    const FoundName& found = find.names[find.next];
    const std::string path =
        found.linuxName == "." ? find.folder
        : found.linuxName == ".." ? find.folder + "/.."
                                  : (find.folder == "/" ? "" : find.folder) + "/" + found.linuxName;
    ++find.next;  // only now: a path that memory did not allow keeps its entry the next one
    const bool dots = found.linuxName == "." || found.linuxName == "..";
    struct stat st;
    DWORD attributes = 0;
    bool link = false;
    if (dots) {
      if (stat(path.c_str(), &st) != 0) continue;
      attributes = FileAttributesOf(path, st);
    } else if (!EntryAttributesOf(path, st, attributes, link)) {
      continue;  // gone meanwhile
    }
    std::memset(&data, 0, sizeof data);
    // A link is listed as the reparse point it would be on Windows, so that a walk
    // over a folder does not take a linked folder for one of its own.
    data.dwFileAttributes = attributes;
    if (link) data.dwReserved0 = IO_REPARSE_TAG_SYMLINK;
    data.ftCreationTime = FileCreationTimeOf(path, st);
    data.ftLastAccessTime = FileTimeFromTimespec(st.st_atim);
    data.ftLastWriteTime = FileTimeFromTimespec(st.st_mtim);
    if (!S_ISDIR(st.st_mode) && !S_ISLNK(st.st_mode)) {
      const uint64_t size = static_cast<uint64_t>(st.st_size);
      data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
      data.nFileSizeLow = static_cast<DWORD>(size);
    }
    std::memcpy(data.cFileName, found.windowsName.c_str(), found.windowsName.size() + 1);
    return true;
  }
  return false;
}

}  // namespace
}  // namespace platform

using namespace platform;

static HANDLE FindOpen(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  if (!lpFileName || !*lpFileName || !lpFindFileData) {
    SetLastError(lpFileName && !*lpFileName ? ERROR_PATH_NOT_FOUND : ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  const std::string path = lpFileName;
  if (path.size() >= MAX_PATH) {
    SetLastError(ERROR_FILENAME_EXCED_RANGE);
    return INVALID_HANDLE_VALUE;
  }
  // The folder goes through the path mapping; the last component is the pattern.
  const size_t cut = path.find_last_of("\\/");
  std::string folderPart;
  std::string pattern;
  if (cut != std::string::npos) {
    folderPart = path.substr(0, cut + 1);
    pattern = path.substr(cut + 1);
  } else if (path.size() >= 2 && path[1] == ':') {
    // Built from its characters: GCC 12 misreads a copied part of path as overlapping.
    folderPart = std::string{path[0], path[1], '.'};
    pattern = path.substr(2);
  } else {
    folderPart = ".";
    pattern = path;
  }
  if (HasBadPatternChar(pattern)) {
    SetLastError(ERROR_INVALID_NAME);
    return INVALID_HANDLE_VALUE;
  }
  auto find = std::make_shared<FindObject>();
  if (!MapWindowsPath(folderPart.c_str(), find->folder)) return INVALID_HANDLE_VALUE;
  // Closed on every way out, also when memory runs out while the names are read.
  const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(find->folder.c_str()), closedir);
  if (!dir) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  if (pattern.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  const std::vector<PatternItem> compiled = CompilePattern(pattern);
  std::vector<FoundName> dots;
  std::vector<FoundName> names;
  // The drive root and the Linux root have no "." and ".." entries, as a drive's root has none.
  const bool root = find->folder == "/" || find->folder == PlatformDriveRoot();
  if (!root) {
    for (const char* dot : {".", ".."})
      if (PatternMatches(compiled, dot)) dots.push_back({dot, dot});
  }
  while (dirent* entry = readdir(dir.get())) {
    const std::string linuxName = entry->d_name;
    if (linuxName == "." || linuxName == "..") continue;
    std::string windowsName = cp1250::FromUtf8(linuxName);
    if (windowsName.size() >= MAX_PATH || !PatternMatches(compiled, windowsName)) continue;
    names.push_back({std::move(windowsName), linuxName});
  }
  std::sort(names.begin(), names.end(), [](const FoundName& a, const FoundName& b) {
    return SortKey(a.windowsName) < SortKey(b.windowsName);
  });
  find->names = std::move(dots);
  find->names.insert(find->names.end(), std::make_move_iterator(names.begin()),
                     std::make_move_iterator(names.end()));
  if (!FillNext(*find, *lpFindFileData)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  HANDLE handle = HandleInsert(std::move(find));
  return handle ? handle : INVALID_HANDLE_VALUE;
}

static BOOL FindNext(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
  std::shared_ptr<FindObject> find = HandleLookupAs<FindObject>(hFindFile);
  if (!find) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (!lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  if (!FillNext(*find, *lpFindFileData)) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  return TRUE;
}

TARVO_EXPORT HANDLE FindFirstFileA(LPCSTR lpFileName, LPWIN32_FIND_DATAA lpFindFileData) {
  return MemoryGuarded(INVALID_HANDLE_VALUE, [&] { return FindOpen(lpFileName, lpFindFileData); });
}

TARVO_EXPORT BOOL FindNextFileA(HANDLE hFindFile, LPWIN32_FIND_DATAA lpFindFileData) {
  return MemoryGuarded(FALSE, [&] { return FindNext(hFindFile, lpFindFileData); });
}

TARVO_EXPORT BOOL FindClose(HANDLE hFindFile) {
  if (!HandleLookupAs<FindObject>(hFindFile) || !HandleErase(hFindFile)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  return TRUE;
}
