#include "docoutput/project_inventory.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/user_settings.h"
#include "project_collection.h"
#include "moduleentry/module_entry.h"
#include "platform_paths.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/unit_compress.h"

using namespace modulekit;

namespace docoutput {

namespace {

// What a run appends to the description of an entry it deleted or could not delete.
constexpr const char* kDeletedText = " -Törölve!!!"_cp;
constexpr const char* kFailedText = " :Sikertelen törlés!!!"_cp;

std::vector<ProjectFileEntry> g_entries;
size_t g_cursor = 0;
// The worker appends while the dialog's thread draws rows and marks entries: the array
// may move as it grows, so every access takes the lock, and none holds it across a
// window call.
std::mutex g_lock;
using Locked = std::lock_guard<std::mutex>;

ProjectInventoryState& S() { return ProjectInventory(); }
bool Stopped() { return S().stopWord != 0; }

std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// Copies what fits, the rest cut, always ended.
template <size_t N>
void TextCopy(char (&to)[N], const char* from) {
  const size_t n = from ? strnlen(from, N - 1) : 0;
  std::memset(to, 0, N);
  if (n) std::memcpy(to, from, n);
}

void Show(int control, int32_t value, bool bytes) {
  if (!S().dialog) return;
  char text[48];
  FormatGroupedNumber(text, value, sizeof text);
  std::strncat(text, bytes ? " byte " : S().countSuffix, sizeof text - std::strlen(text) - 1);
  SetDlgItemTextA(S().dialog, control, text);
}

void TotalsShow() {
  const InventoryCounters& c = S().counters;
  Show(32207, c.totalCount, false);
  Show(32307, c.totalBytes, true);
  Show(32208, c.candidateCount, false);
  Show(32308, c.candidateBytes, true);
  Show(32209, c.selectedCount, false);
  Show(32309, c.selectedBytes, true);
}

void DescriptionAppend(ProjectFileEntry& entry, const char* text) {
  const size_t have = strnlen(entry.description, sizeof entry.description);
  std::snprintf(entry.description + have, sizeof entry.description - have, "%s", text);
}

int16_t ListKindBit(const char* name) {
  static const char* const kExtensions[] = {"TXT", "KAB", "LIS", "MIS", "KES", "DBF"};
  const size_t length = std::strlen(name);
  if (length <= 3 || name[length - 4] != '.') return 0;
  const std::string extension = Upper(name + length - 3);
  for (int k = 0; k < 6; ++k)
    if (extension == kExtensions[k]) return static_cast<int16_t>(0x100 << k);
  return 0;
}

void InventoryAddFile(const WIN32_FIND_DATAA& found, const char* relative, int32_t field) {
  ProjectFileEntry entry{};
  entry.field = static_cast<int16_t>(field);
  TextCopy(entry.folder, relative);
  TextCopy(entry.name, found.cFileName);
  FILETIME local{};
  FileTimeToLocalFileTime(&found.ftLastWriteTime, &local);
  FileTimeToSystemTime(&local, &entry.time);
  entry.size = static_cast<int32_t>(found.nFileSizeLow);
  entry.flags = ListKindBit(entry.name);
  InventoryAppend(entry);
  if (S().rowAdded) S().rowAdded(InventoryCount() - 1);
  S().counters.totalCount += 1;
  S().counters.totalBytes += entry.size;
  Show(32207, S().counters.totalCount, false);
  Show(32307, S().counters.totalBytes, true);
}

// A component of a stored folder or name that could lead out of the folder it names.
bool ComponentUnsafe(const std::string& part) {
  return part.empty() || part == "." || part == ".." || part.find(':') != std::string::npos ||
         part.find('/') != std::string::npos;
}

// Whether a folder (a Windows path, or with `mapped` the Linux one) lies in the project
// folder once every link on the way is followed.
bool FolderInsideProject(const char* folder, bool mapped) {
  namespace fs = std::filesystem;
  char project[MAX_PATH];
  ProjectFolderPath(project, sizeof project);
  std::error_code error;
  const fs::path root = fs::weakly_canonical(PlatformMapPathStr(project), error);
  if (error) return false;
  const fs::path target = fs::weakly_canonical(mapped ? std::string(folder) : PlatformMapPathStr(folder), error);
  if (error) return false;
  auto r = root.begin(), t = target.begin();
  for (; r != root.end() && !r->empty(); ++r, ++t)
    if (t == target.end() || *r != *t) return false;
  return true;
}

// The entry's path below the project folder, or false when its folder or name could
// reach outside it: the folder's components and the name are each one plain name.
bool EntryPathInside(const ProjectFileEntry& entry, const char* projectFolder, char* path, size_t size) {
  const std::string folder(entry.folder, strnlen(entry.folder, sizeof entry.folder));
  const std::string name(entry.name, strnlen(entry.name, sizeof entry.name));
  if (ComponentUnsafe(name) || name.find('\\') != std::string::npos) return false;
  size_t start = 0;
  while (start < folder.size()) {
    const size_t end = folder.find('\\', start);
    if (end == std::string::npos) return false;  // a folder always ends in '\'
    if (ComponentUnsafe(folder.substr(start, end - start))) return false;
    start = end + 1;
  }
  const std::string whole = std::string(projectFolder) + folder + name;
  if (whole.size() + 2 > size) return false;
  std::memset(path, 0, size);
  std::memcpy(path, whole.data(), whole.size());
  // The folder that holds it must really lie in the project folder, links followed: a
  // link planted in the project must not lead the deletion elsewhere.
  return FolderInsideProject(std::filesystem::path(PlatformMapPathStr(path)).parent_path().string().c_str(), true);
}

int32_t DeletePath(const char* path, bool folder) {
  if (S().settings & kClearToRecycle) {
    SHFILEOPSTRUCTA operation{};
    operation.wFunc = FO_DELETE;
    operation.pFrom = path;
    constexpr FILEOP_FLAGS kNoRecursion = 0x1000;
    operation.fFlags = FOF_SILENT | FOF_NOCONFIRMATION | FOF_ALLOWUNDO | kNoRecursion;
    return SHFileOperationA(&operation) == 0 ? 0 : 1;
  }
  return (folder ? RemoveDirectoryA(path) : DeleteFileA(path)) ? 0 : 1;
}

void FolderEntryAdd(const char* name, const WIN32_FIND_DATAA& found) {
  ProjectFileEntry entry{};
  entry.flags = PfDirectory | PfMarked;
  TextCopy(entry.folder, "<Root>");
  TextCopy(entry.name, name);
  TextCopy(entry.description, "<SubDirectory>");
  FILETIME local{};
  FileTimeToLocalFileTime(&found.ftLastWriteTime, &local);
  FileTimeToSystemTime(&local, &entry.time);
  InventoryAppend(entry);
}

// Deletes a folder that a tree walk found empty; its path was built from the listing.
void EmptyFolderDelete(const std::string& path, const char* shownName, const WIN32_FIND_DATAA& found) {
  FolderEntryAdd(shownName, found);
  ProjectFileEntry entry{};
  const int32_t index = InventoryCount() - 1;
  InventoryGet(index, &entry);
  if (DeletePath((path + std::string(2, '\0')).c_str(), true) != 0) {
    entry.flags |= PfFailed;
    DescriptionAppend(entry, kFailedText);
    S().counters.failedFolders += 1;
  } else {
    entry.flags |= PfDeleted;
    DescriptionAppend(entry, kDeletedText);
    S().counters.deletedFolders += 1;
  }
  InventorySetFlags(index, entry.flags, entry.description);
}

}  // namespace

ProjectInventoryState& ProjectInventory() {
  static ProjectInventoryState state;
  return state;
}

void InventoryClear() {
  Locked lock(g_lock);
  g_entries.clear();
  g_cursor = 0;
}

void InventoryAppend(const ProjectFileEntry& entry) {
  Locked lock(g_lock);
  g_entries.push_back(entry);
}

int32_t InventoryRewind() {
  g_cursor = 0;
  return InventoryCount();
}

int32_t InventoryNext(ProjectFileEntry* out) {
  Locked lock(g_lock);
  if (g_cursor >= g_entries.size()) return 0;
  *out = g_entries[g_cursor++];
  return 1;
}

int32_t InventoryGet(int32_t index, ProjectFileEntry* out) {
  Locked lock(g_lock);
  if (index < 0 || static_cast<size_t>(index) >= g_entries.size()) {
    std::memset(out, 0, sizeof *out);
    TextCopy(out->description, "VUZ Arurev Error!");
    return 0;
  }
  *out = g_entries[static_cast<size_t>(index)];
  return 1;
}

int32_t InventorySetFlags(int32_t index, int16_t flags, const char* description) {
  Locked lock(g_lock);
  if (index < 0 || static_cast<size_t>(index) >= g_entries.size()) return 0;
  ProjectFileEntry& entry = g_entries[static_cast<size_t>(index)];
  entry.flags = flags;
  TextCopy(entry.description, description);
  return 1;
}

int32_t InventoryCount() {
  Locked lock(g_lock);
  return static_cast<int32_t>(g_entries.size());
}

void ProjectFolderPath(char* out, size_t size) {
  if (!out || size == 0) return;
  const std::string folder = std::string(FieldProject().projectFolder) + FieldProject().projectName + ".All\\";
  const size_t n = std::min(folder.size(), size - 1);
  std::memcpy(out, folder.data(), n);
  out[n] = 0;
}

void InventoryWalkFolder(const char* path, const char* relative, int32_t field, int32_t checkSeparate) {
  const std::string pattern = std::string(path) + "*.*";
  WIN32_FIND_DATAA found{};
  std::vector<std::string> folders;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more && !Stopped();
       more = FindNextFileA(search, &found) != 0) {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (found.cFileName[0] != '.') folders.push_back(found.cFileName);
      continue;
    }
    InventoryAddFile(found, relative, field);
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  for (const std::string& folder : folders) {
    if (Stopped()) return;
    const std::string below = std::string(path) + folder + "\\";
    // A link to a folder outside the project is not the project's.
    if (!FolderInsideProject(below.c_str(), false)) continue;
    if (checkSeparate && IsSeparatelyWalkedFolder(below.c_str())) continue;
    InventoryWalkFolder((std::string(path) + folder + "\\").c_str(), (std::string(relative) + folder + "\\").c_str(),
                        field);
  }
}

void InventoryMark(const char* path, int16_t flags, const char* description) {
  char project[MAX_PATH];
  ProjectFolderPath(project, sizeof project);
  const std::string wanted = Upper(path);
  int32_t found = -1;
  bool counted = false;
  {
    Locked lock(g_lock);
    for (size_t i = 0; i < g_entries.size(); ++i) {
      ProjectFileEntry& entry = g_entries[i];
      if (Upper(std::string(project) + entry.folder + entry.name) != wanted) continue;
      InventoryCounters& c = S().counters;
      if (!(entry.flags & PfDeletable) && (flags & PfDeletable)) {
        counted = true;
        c.candidateCount += 1;
        c.candidateBytes += entry.size;
        const bool noPlan = !(entry.flags & PfNoPlanPart) && (flags & PfNoPlanPart) && (S().settings & kClearNoPlan);
        const bool remade = !(entry.flags & PfRemade) && (flags & PfRemade) && (S().settings & kClearRemade);
        if (noPlan || remade) {
          c.selectedCount += 1;
          c.selectedBytes += entry.size;
        }
      }
      entry.flags = static_cast<int16_t>(entry.flags | flags);
      TextCopy(entry.description, description);
      found = static_cast<int32_t>(i);
      break;
    }
  }
  if (found < 0) return;
  if (counted) TotalsShow();
  if (S().rowChanged) S().rowChanged(found);
}

bool ClearSelects(const ProjectFileEntry& entry, int32_t settings) {
  const int16_t f = entry.flags;
  if (f & (PfProject | PfDeleted | PfDirectory)) return false;
  if (f & PfMarked) return true;
  if (f & PfDeletable)
    return ((f & PfNoPlanPart) && (settings & kClearNoPlan)) || ((f & PfRemade) && (settings & kClearRemade));
  for (int k = 0; k < 6; ++k)
    if ((f & (0x100 << k)) && (settings & (kClearTxt << k))) return true;
  return false;
}

int32_t InventoryEntryDelete(int32_t index) {
  ProjectFileEntry entry{};
  if (!InventoryGet(index, &entry)) return 1;
  char project[MAX_PATH];
  ProjectFolderPath(project, sizeof project);
  char path[MAX_PATH] = {};
  const bool folder = (entry.flags & PfDirectory) != 0;
  InventoryCounters& c = S().counters;
  const bool inside = EntryPathInside(entry, project, path, sizeof path);
  if (S().dialog) SetDlgItemTextA(S().dialog, 32225, path);
  if (!inside || DeletePath(path, folder) != 0) {
    DescriptionAppend(entry, kFailedText);
    InventorySetFlags(index, static_cast<int16_t>(entry.flags | PfFailed), entry.description);
    (folder ? c.failedFolders : c.failedFiles) += 1;
    return 1;
  }
  if (folder) {
    c.deletedFolders += 1;
  } else {
    c.candidateCount -= 1;
    c.candidateBytes -= entry.size;
    c.totalCount -= 1;
    c.totalBytes -= entry.size;
    c.selectedCount += 1;
    c.selectedBytes += entry.size;
  }
  TotalsShow();
  DescriptionAppend(entry, kDeletedText);
  InventorySetFlags(index, static_cast<int16_t>(entry.flags | PfDeleted), entry.description);
  return 0;
}

void DeleteSelectedFiles() {
  S().counters.selectedBytes = S().counters.selectedCount = 0;
  TotalsShow();
  for (int32_t i = 0; i < InventoryCount() && !Stopped(); ++i) {
    ProjectFileEntry entry{};
    InventoryGet(i, &entry);
    if (ClearSelects(entry, S().settings)) InventoryEntryDelete(i);
  }
}

int32_t FolderTreeHasFiles(const char* path, const char* relative) {
  int32_t has = 0;
  WIN32_FIND_DATAA found{};
  std::vector<WIN32_FIND_DATAA> folders;
  HANDLE search = FindFirstFileA((std::string(path) + "*.*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0) {
    if (found.cFileName[0] == '.') continue;
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) folders.push_back(found);
    else has = 1;
  }
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  for (const WIN32_FIND_DATAA& sub : folders) {
    if (Stopped()) return 1;
    const std::string below = std::string(path) + sub.cFileName + "\\";
    const std::string shown = std::string(relative) + sub.cFileName;
    // A link that leads out of the project is neither entered nor removed.
    if (!FolderInsideProject(below.c_str(), false)) has = 1;
    else if (FolderTreeHasFiles(below.c_str(), (shown + "\\").c_str())) has = 1;
    else EmptyFolderDelete(std::string(path) + sub.cFileName, shown.c_str(), sub);
  }
  return has;
}

void RemoveEmptyProjectFolders() {
  char project[MAX_PATH];
  ProjectFolderPath(project, sizeof project);
  WIN32_FIND_DATAA found{};
  std::vector<WIN32_FIND_DATAA> folders;
  HANDLE search = FindFirstFileA((std::string(project) + "*.*").c_str(), &found);
  for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &found) != 0)
    if ((found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && found.cFileName[0] != '.') folders.push_back(found);
  if (search != INVALID_HANDLE_VALUE) FindClose(search);
  for (const WIN32_FIND_DATAA& sub : folders) {
    if (Stopped()) return;
    const std::string below = std::string(project) + sub.cFileName + "\\";
    if (!FolderInsideProject(below.c_str(), false)) continue;
    if (!FolderTreeHasFiles(below.c_str(), (std::string(sub.cFileName) + "\\").c_str()))
      EmptyFolderDelete(std::string(project) + sub.cFileName, sub.cFileName, sub);
  }
}

void FormatGroupedNumber(char* out, int32_t value, size_t size) {
  if (!out || size == 0) return;
  int64_t v = value;
  std::string sign;
  if (v < 0) {
    sign = "-";
    v = -v;
  }
  const int64_t billions = v / 1000000000, millions = v / 1000000 % 1000, thousands = v / 1000 % 1000,
                units = v % 1000;
  char text[64];
  if (billions) std::snprintf(text, sizeof text, "%lld %03lld %03lld %03lld", static_cast<long long>(billions),
                              static_cast<long long>(millions), static_cast<long long>(thousands),
                              static_cast<long long>(units));
  else if (millions) std::snprintf(text, sizeof text, "%3lld %03lld %03lld", static_cast<long long>(millions),
                                   static_cast<long long>(thousands), static_cast<long long>(units));
  else if (thousands) std::snprintf(text, sizeof text, "%3lld %03lld", static_cast<long long>(thousands),
                                    static_cast<long long>(units));
  else std::snprintf(text, sizeof text, "%3lld", static_cast<long long>(units));
  std::snprintf(out, size, "%s%s", sign.c_str(), text);
}

namespace {

constexpr const char* kClearSection = "ProjectClear";
const struct {
  const char* key;
  int32_t bit;
  char fallback;
} kClearKeys[] = {
    {"AllWiew", 0x001, '+'},        {"NoPlanPartsWiew", 0x002, '-'}, {"DeleteWiew", 0x004, '-'},
    {"Txt-Delete", kClearTxt, '+'}, {"Kab-Delete", kClearKab, '+'},  {"Lis-Delete", kClearLis, '+'},
    {"Mis-Delete", kClearMis, '+'}, {"Kes-Delete", kClearKes, '+'},  {"Dbf-Delete", kClearDbf, '+'},
    {"NoPlan-Delete", kClearNoPlan, '-'}, {"ReMade-Delete", kClearRemade, '-'},
    {"To-Recycle", kClearToRecycle, '+'},
};

}  // namespace

void ProjectClearSettingsRead() {
  int32_t bits = 0;
  for (const auto& k : kClearKeys) SettingFlagExchange(kClearSection, k.key, k.fallback, &bits, 0, k.bit);
  S().settings = bits;
}

void ProjectClearSettingsWrite() {
  int32_t bits = S().settings;
  for (const auto& k : kClearKeys) {
    // Ini keys match regardless of case: the DBF key is written as the system writes it.
    const char* key = k.bit == kClearDbf ? "DBF-Delete" : k.key;
    SettingFlagExchange(kClearSection, key, k.fallback, &bits, 1, k.bit);
  }
}

ClearRecount ProjectClearRecount() {
  ClearRecount result;
  InventoryCounters& c = S().counters;
  c.candidateBytes = c.candidateCount = c.selectedBytes = c.selectedCount = 0;
  std::unique_lock<std::mutex> lock(g_lock);
  for (const ProjectFileEntry& entry : g_entries) {
    if (Stopped()) break;
    if (entry.flags & PfProject) continue;
    c.candidateCount += 1;
    c.candidateBytes += entry.size;
    if (ClearSelects(entry, S().settings)) {
      c.selectedCount += 1;
      c.selectedBytes += entry.size;
      result.deleteEnabled = true;
      if (entry.flags & PfMarked) result.unmarkEnabled = true;
      continue;
    }
    const bool deletable = (entry.flags & PfDeletable) != 0;
    if ((deletable && !(entry.flags & PfRemade)) || (!deletable && !(entry.flags & PfListKinds)))
      result.markAllEnabled = true;
  }
  lock.unlock();
  TotalsShow();
  return result;
}

namespace {

constexpr int kCompressUnit = 12, kCompressWorkUnit = 11, kProjectUnit = 0;
constexpr int kCompressBuffer = 0x200000;

void Status(int control, const char* text) {
  if (S().dialog) SetDlgItemTextA(S().dialog, control, text);
}

void ProjectUnitReopen() {
  char path[MAX_PATH];
  ProjectFolderPath(path, sizeof path);
  std::strncat(path, FieldProject().projectName, sizeof path - std::strlen(path) - 6);
  std::strcat(path, ".Let");
  const int opened = DataBaseUnitOpen(kProjectUnit, path, 1);
  if (Ell* ell = ModuleEll()) ell->ProjectWritable = opened == 0 && IsDataBaseWrite(kProjectUnit) == 1 ? 1 : 0;
}

void CompressOne(int32_t index, ProjectFileEntry& entry, const char* project, std::vector<uint8_t>& buffer) {
  char path[MAX_PATH] = {};
  if (!EntryPathInside(entry, project, path, sizeof path)) return;
  Status(32225, path);
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return;
  DataBaseSetNoError(12);
  if (DataBaseUnitOpen(kCompressUnit, path, 1) != 0) return;
  int lost = 0, size = 0;
  const int asked = DataBaseGetLostSpace(kCompressUnit, &lost, &size);
  char text[64];
  if (asked != 0 || lost > 0) {
    std::string work(path);
    work.replace(work.size() - 3, 3, "Tmp");
    // The compressed copy takes the file's place by one rename: a kill between deleting the
    // old file and moving the copy left neither.
    if (UnitCompressBeside(kCompressUnit, kCompressWorkUnit, path, work.c_str(), buffer.data(), kCompressBuffer,
                           S().dialog ? GetDlgItem(S().dialog, 32325) : nullptr) == UnitCompressResult::kNotCompressed) {
      DataBaseUnitCloseQuiet(kCompressWorkUnit);
      DataBaseUnitCloseQuiet(kCompressUnit);
    }
    const double percent = lost > 0 && size > 0 ? lost * 100.0 / size : 0.0;
    std::snprintf(text, sizeof text, " -%s: [%4.2f%%]", static_cast<const char*>("Tömörítve"_cp), percent);
    S().counters.totalBytes += size - entry.size - lost;
    Show(32307, S().counters.totalBytes, true);
  } else {
    DataBaseUnitClose(kCompressUnit);
    std::snprintf(text, sizeof text, " -%s! [%s]", static_cast<const char*>("Tömörítve"_cp), "Nem kell");
  }
  DescriptionAppend(entry, text);
  InventorySetFlags(index, static_cast<int16_t>(entry.flags | PfCompressed), entry.description);
}

}  // namespace

void CompressProjectDatabases() {
  Status(32324, "Adatbázisok tömörítése..."_cp);
  std::vector<uint8_t> buffer;
  try {
    buffer.resize(kCompressBuffer);
  } catch (...) {
    return;
  }
  DataBaseSetNoError(12);
  DataBaseUnitClose(kProjectUnit);
  if (Ell* ell = ModuleEll()) ell->ProjectWritable = 0;
  char project[MAX_PATH];
  ProjectFolderPath(project, sizeof project);
  constexpr int16_t kMask = PfDeleted | PfFailed | PfDatabase | PfCompressed;
  for (int32_t i = 0; i < InventoryCount() && !Stopped(); ++i) {
    ProjectFileEntry entry{};
    InventoryGet(i, &entry);
    if ((entry.flags & kMask) == PfDatabase) CompressOne(i, entry, project, buffer);
  }
  ProjectUnitReopen();
}

void ProjectClearRun() {
  ProjectInventoryState& s = S();
  s.stopWord = 0;
  DeleteSelectedFiles();
  if (!Stopped()) RemoveEmptyProjectFolders();
  if (!Stopped()) ResetUndefinedPlanPages();
  if (!Stopped()) CompressProjectDatabases();
  s.done = 1;
}

void ProjectClearResultText(char* out, size_t size, bool stopped) {
  const InventoryCounters& c = S().counters;
  const bool failed = c.failedFiles > 0 || c.failedFolders > 0;
  std::string text = stopped ? "A tisztítás megszakadt."_cp : "A tisztítás befejeződött."_cp;
  if (failed) text += " " + std::string("Nem minden törlés sikerült!"_cp);
  const auto number = [](int32_t value) {
    char digits[32];
    FormatGroupedNumber(digits, value, sizeof digits);
    return std::string(digits);
  };
  char line[256];
  if (c.selectedCount > 0 || c.failedFiles > 0) {
    std::snprintf(line, sizeof line, "\r\n%s=%s. %s. %s=%s. byte.", static_cast<const char*>("Törölt fájlok"_cp),
                  number(c.selectedCount).c_str(), "darab", static_cast<const char*>("Méret"_cp),
                  number(c.selectedBytes).c_str());
    text += line;
    if (c.failedFiles > 0) {
      std::snprintf(line, sizeof line, " %s=%s. %s.", "Sikertelen", number(c.failedFiles).c_str(), "darab");
      text += line;
    }
  }
  if (c.deletedFolders > 0 || c.failedFolders > 0) {
    std::snprintf(line, sizeof line, "\r\n%s=%s. %s.", static_cast<const char*>("Törölt mappák"_cp),
                  number(c.deletedFolders).c_str(), "darab");
    text += line;
    if (c.failedFolders > 0) {
      std::snprintf(line, sizeof line, " %s=%s. %s.", "Sikertelen", number(c.failedFolders).c_str(), "darab");
      text += line;
    }
  }
  std::snprintf(out, size, "%s", text.c_str());
}

bool InventoryMarkSelected(const int32_t* indexes, int32_t count, bool on) {
  if (S().done) return false;
  Locked lock(g_lock);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t i = indexes[k];
    if (i < 0 || static_cast<size_t>(i) >= g_entries.size()) continue;
    ProjectFileEntry& entry = g_entries[static_cast<size_t>(i)];
    if (entry.flags & PfProject) continue;
    entry.flags = static_cast<int16_t>(on ? entry.flags | PfMarked : entry.flags & ~PfMarked);
  }
  return true;
}

bool InventoryToggleMark(int32_t index) {
  Locked lock(g_lock);
  if (S().done || index < 0 || static_cast<size_t>(index) >= g_entries.size()) return false;
  ProjectFileEntry& entry = g_entries[static_cast<size_t>(index)];
  if (entry.flags & PfProject) return false;
  entry.flags = static_cast<int16_t>(entry.flags ^ PfMarked);
  return true;
}

bool InventoryMarkAll(bool on) {
  if (S().done) return false;
  Locked lock(g_lock);
  for (ProjectFileEntry& entry : g_entries) {
    if (entry.flags & PfProject) continue;
    if (!on) {
      entry.flags = static_cast<int16_t>(entry.flags & ~PfMarked);
      continue;
    }
    const bool deletable = (entry.flags & PfDeletable) != 0;
    const bool free = deletable ? !(entry.flags & (PfRemade | PfNoPlanPart)) : !(entry.flags & PfListKinds);
    if (free) entry.flags = static_cast<int16_t>(entry.flags | PfMarked);
  }
  return true;
}

}  // namespace docoutput
