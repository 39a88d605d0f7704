// The recent-drawings list: entries "FileDir%i"/"FileName%i" of the group "Drawings" of
// the user state ini file, entry 1 the newest, their count and maximum in "DrawingDef";
// the menu items that show them, the opening of a chosen entry and the drawing loaded
// at start-up.
#include "recent_drawings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "../command/command.h"
#include "../database/database.h"
#include "base_utils.h"
#include "drawing_file.h"
#include "drawing_name.h"
#include "drawing_size.h"
#include "layers.h"
#include "message_box.h"
#include "record_api.h"
#include "shell_internal.h"
#include "view.h"
#include "window_redraw.h"

using drawbase::Host;
using drawbase::State;

namespace drawshell {
namespace {

constexpr int32_t kPathSize = 260;
constexpr int32_t kFirstItemId = 29150;
constexpr int32_t kLastItemId = 29169;
constexpr int32_t kDefaultMaximum = 4;
// The menu text of an entry is cut to this many characters.
constexpr int32_t kLabelLimit = 41;
// A count read from the file above this is taken as this: the trim deletes keys one by
// one, and an edited file must not make it run for ever.
constexpr int32_t kCountLimit = 1000;
constexpr char kGroupDef[] = "DrawingDef";
constexpr char kGroupList[] = "Drawings";
constexpr char kDefaultFolder[] = "TarvoWin32\\Drawings\\";
constexpr char kDefaultName[] = "TarvoWin.Raj";

const char* Ini() { return Host()->MainIniPath; }

struct Entry {
  char folder[kPathSize] = {};
  char name[kPathSize] = {};
  bool Counts() const { return folder[0] || name[0]; }
  bool operator==(const Entry& other) const {
    return std::strcmp(folder, other.folder) == 0 && std::strcmp(name, other.name) == 0;
  }
};

// The text of a fixed field of the host record, ended even when the field is full.
void FieldCopy(char (&out)[kPathSize], const char* field) {
  const size_t length = strnlen(field, kPathSize - 1);
  std::memcpy(out, field, length);
  out[length] = 0;
}

void EntryKeys(int32_t i, char* dirKey, char* nameKey) {
  std::snprintf(dirKey, 24, "FileDir%i", i);
  std::snprintf(nameKey, 24, "FileName%i", i);
}

Entry EntryRead(int32_t i) {
  Entry e;
  char dirKey[24], nameKey[24];
  EntryKeys(i, dirKey, nameKey);
  GetPrivateProfileStringA(kGroupList, dirKey, "", e.folder, kPathSize, Ini());
  GetPrivateProfileStringA(kGroupList, nameKey, "", e.name, kPathSize, Ini());
  return e;
}

void EntryWrite(int32_t i, const Entry& e) {
  char dirKey[24], nameKey[24];
  EntryKeys(i, dirKey, nameKey);
  WritePrivateProfileStringA(kGroupList, dirKey, e.folder, Ini());
  WritePrivateProfileStringA(kGroupList, nameKey, e.name, Ini());
}

void EntryDelete(int32_t i) {
  char dirKey[24], nameKey[24];
  EntryKeys(i, dirKey, nameKey);
  WritePrivateProfileStringA(kGroupList, dirKey, nullptr, Ini());
  WritePrivateProfileStringA(kGroupList, nameKey, nullptr, Ini());
}

int32_t EntryCount() {
  const int32_t n = static_cast<int32_t>(GetPrivateProfileIntA(kGroupDef, "nFileName", 0, Ini()));
  return std::clamp(n, 0, kCountLimit);
}

void EntryCountWrite(int32_t n) {
  char text[16];
  std::snprintf(text, sizeof text, "%i", n);
  WritePrivateProfileStringA(kGroupDef, "nFileName", text, Ini());
}

// The maximum as the list uses it: a negative one keeps nothing.
int32_t Maximum() { return std::max(GetMaxMenuRajFromIni(), 0); }

Entry CurrentDrawing() {
  Entry e;
  FieldCopy(e.folder, Host()->DrawingFolder);
  FieldCopy(e.name, Host()->DrawingFileName);
  return e;
}

void DrawingNameSet(const char* folder, const char* name) {
  ApplDllVezMu* host = Host();
  char f[kPathSize], n[kPathSize];
  FieldCopy(f, folder);
  FieldCopy(n, name);
  std::memcpy(host->DrawingFolder, f, kPathSize);
  std::memcpy(host->DrawingFileName, n, kPathSize);
  PathConcatBounded(f, n, host->DrawingPath);
}

// The installation's drawings folder, where the default drawing lies.
void DefaultFolder(char (&out)[kPathSize]) {
  char root[kPathSize];
  FieldCopy(root, Host()->InstallationRoot);
  PathConcatBounded(root, kDefaultFolder, out);
}

// The start-up request of another program: the full path split at its last backslash
// (the first character is not searched).
void StartRequestTake(char (&folder)[kPathSize], char (&name)[kPathSize]) {
  WritePrivateProfileStringA(kGroupList, "StartFnKod", nullptr, Ini());
  char path[kPathSize] = {};
  GetPrivateProfileStringA(kGroupList, "StartFnName", "", path, kPathSize, Ini());
  if (!path[0]) {
    char defaultFolder[kPathSize];
    DefaultFolder(defaultFolder);
    PathConcatBounded(defaultFolder, kDefaultName, path);
  }
  const int32_t length = static_cast<int32_t>(std::strlen(path));
  int32_t cut = length - 1;
  while (cut >= 1 && path[cut] != '\\') --cut;
  if (cut < 1) cut = 0;   // none found: the first character alone is the folder
  std::snprintf(folder, kPathSize, "%.*s", cut + 1, path);
  std::snprintf(name, kPathSize, "%s", length > 0 ? path + cut + 1 : "");
}

// The empty drawing of a start without a drawing file, under the name that was asked
// for: a save then creates that file.
bool g_EmptyStartSheet = false;

void EmptyDrawingStart(const char* folder, const char* name) {
  g_EmptyStartSheet = true;
  OriginalDrawingData();
  DrawingNameSet(folder, name);
  SetWindowTextFileName();
  SetDrawingSize();
  SetAktivLayerText();
}

}  // namespace

bool EmptyStartSheetTake() {
  const bool taken = g_EmptyStartSheet;
  g_EmptyStartSheet = false;
  return taken;
}

}  // namespace drawshell

using namespace drawshell;

TARVO_EXPORT int32_t GetMaxMenuRajFromIni(void) {
  return static_cast<int32_t>(GetPrivateProfileIntA(kGroupDef, "MaxMenuFile", kDefaultMaximum, Ini()));
}

TARVO_EXPORT int32_t WriteMaxMenuRajFromIni(int32_t n) {
  if (n == GetMaxMenuRajFromIni()) return n;
  char text[16];
  std::snprintf(text, sizeof text, "%i", n);
  WritePrivateProfileStringA(kGroupDef, "MaxMenuFile", text, Ini());
  return n;
}

TARVO_EXPORT void RecentListTrim(void) {
  const int32_t m = Maximum();
  const int32_t n = EntryCount();
  if (n <= m) return;
  for (int32_t i = m + 1; i <= n; ++i) EntryDelete(i);
  EntryCountWrite(m);
}

TARVO_EXPORT int32_t IniLastDrawingList(HMENU menu) {
  RecentListTrim();
  const int32_t m = Maximum();
  const int32_t n = EntryCount();
  const Entry current = CurrentDrawing();
  Entry pending = current;
  Entry read = n > 0 ? EntryRead(1) : Entry{};
  bool more = read.Counts();
  if (!(pending == read)) {
    int32_t k = 1;
    int32_t next = 2;
    bool first = true;
    while ((pending.Counts() || more) && k <= m) {
      // A later copy of the current drawing is dropped: it is entry 1 now.
      if (!(pending == current) || first) {
        EntryWrite(k++, pending);
        first = false;
      }
      // Once the list is read to its end nothing is left pending; a stale copy would be
      // dropped again and again when it is the current drawing.
      pending = more ? read : Entry{};
      if (more) {
        if (next > m) {
          more = false;
        } else {
          read = EntryRead(next++);
          more = read.Counts();
        }
      }
    }
    EntryCountWrite(k - 1);
  }
  return RecentMenuRefresh(menu);
}

TARVO_EXPORT int32_t RecentMenuRefresh(HMENU menu) {
  HMENU file = menu ? GetSubMenu(menu, 0) : nullptr;
  if (file)
    for (int32_t id = kFirstItemId; id <= kLastItemId; ++id) DeleteMenu(file, id, MF_BYCOMMAND);
  RecentListTrim();
  if (file) {
    const int32_t n = EntryCount();
    int32_t id = kFirstItemId;
    // Only as many entries as there are item ids: a bigger maximum must not give items
    // the ids of other commands.
    for (int32_t i = 1; i <= n && id <= kLastItemId; ++i) {
      const Entry e = EntryRead(i);
      if (!e.Counts()) continue;
      char label[kLabelLimit + 1];
      AbbreviatePath(label, kLabelLimit, e.folder, e.name);
      AppendMenuA(file, MF_STRING, static_cast<UINT_PTR>(id++), label);
    }
  }
  return DrawMenuBar(Host()->MainWindowHandle);
}

TARVO_EXPORT void RecentOpen(int32_t commandId) {
  RecentListTrim();
  const int32_t d = (commandId & 0xFFFF) - (kFirstItemId - 1);
  const bool inList = d >= 1 && d <= Maximum() && EntryCount() > 0;
  const Entry e = inList ? EntryRead(d) : Entry{};
  if (!e.Counts()) {
    MessageBeep(MB_OK);
    return;
  }
  // A drawing that is gone is reported before anything of the open one is given up.
  char path[kPathSize];
  PathConcatBounded(e.folder, e.name, path);
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    BoxQuestion(25, path, 0);
    return;
  }
  if (!drawcmd::UnsavedChangesSettled()) return;
  DrawingNameSet(e.folder, e.name);
  const HMENU menu = GetMenu(Host()->MainWindowHandle);
  IniLastDrawingList(menu);
  // The load checks the whole file before it replaces the drawing, so the drawing is
  // not cleared beforehand: a refused file leaves it as it was.
  LoadDrawingData();
  RajzlapOrigoTipusVizsgal();
  ViewSet();
  SetSrollButtom();
  WindowRedraw();
}

TARVO_EXPORT int32_t SubSys_LoadLastDrawing(void) {
  State().PageName[0] = 0;
  RecentListTrim();
  char folder[kPathSize] = {};
  char name[kPathSize] = {};
  if (GetPrivateProfileIntA(kGroupList, "StartFnKod", 0, Ini()) != 0) {
    StartRequestTake(folder, name);
  } else if (EntryCount() == 0) {
    DefaultFolder(folder);
    std::snprintf(name, sizeof name, "%s", kDefaultName);
  } else {
    const Entry newest = EntryRead(1);
    if (newest.folder[0])
      std::memcpy(folder, newest.folder, kPathSize);
    else
      DefaultFolder(folder);
    std::snprintf(name, sizeof name, "%s", newest.name[0] ? newest.name : kDefaultName);
  }
  char drive[kPathSize];
  std::memcpy(drive, folder, kPathSize);
  DriveNameFromFullPath(drive, kPathSize);
  if (GetDriveTypeA(drive) == DRIVE_REMOVABLE) BoxQuestion(131, drive, 0);

  DrawingDataAdress(1);
  char path[kPathSize];
  PathConcatBounded(folder, name, path);
  if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) {
    // A drawing file that is not there (the default drawing of a fresh installation, a
    // file deleted since) is no failed load: the start goes on with an empty drawing.
    EmptyDrawingStart(folder, name);
    return 0;
  }
  DrawingNameSet(folder, name);
  return LoadDrawingData();
}

TARVO_EXPORT void PathConcatBounded(const char* folder, const char* name, char* out) {
  if (!out) return;
  size_t length = 0;
  for (const char* part : {folder, name})
    for (; part && *part && length + 1 < kPathSize; ++part) out[length++] = *part;
  out[length] = 0;
}

TARVO_EXPORT void DriveNameFromFullPath(char* path, int32_t size) {
  if (!path || size <= 0) return;
  const int32_t length = static_cast<int32_t>(strnlen(path, static_cast<size_t>(size)));
  const auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  int32_t keep = 0;
  if (length >= 3 && letter(path[0]) && path[1] == ':' && path[2] == '\\') {
    keep = 3;
  } else if (length >= 2 && path[0] == '\\' && path[1] == '\\') {
    keep = length;   // a server name without a backslash after it stays whole
    for (int32_t i = 2; i < length; ++i)
      if (path[i] == '\\') {
        keep = i + 1;
        break;
      }
  }
  std::memset(path + keep, 0, static_cast<size_t>(size - keep));
}
