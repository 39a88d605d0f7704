// The inventory of a project's files for the clean-up: one entry per file below the
// project folder with flags that say whether it belongs to the project, whether the
// system makes it again, whether it belongs to no plan part and whether it is a database
// to compress; the totals the clean-up dialog shows; and the deletion of the entries the
// user's settings select, which never reaches outside the project folder.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace docoutput {

enum ProjectFileFlags : int16_t {
  PfProject = 0x0001,
  PfDeletable = 0x0002,
  PfMarked = 0x0004,
  PfDeleted = 0x0008,
  PfFailed = 0x0010,
  PfDatabase = 0x0020,
  PfCompressed = 0x0040,
  PfDirectory = 0x0080,
  PfListTxt = 0x0100,
  PfListKab = 0x0200,
  PfListLis = 0x0400,
  PfListMis = 0x0800,
  PfListKes = 0x1000,
  PfListDbf = 0x2000,
  PfNoPlanPart = 0x4000,
};
constexpr int16_t PfRemade = static_cast<int16_t>(0x8000);
constexpr int16_t PfListKinds = 0x3F00;

#pragma pack(push, 1)
struct [[gnu::packed]] ProjectFileEntry {
  int16_t flags;
  int16_t field;          // 0 project folder, -1 data lists, 1-254 a field, 255 the common part
  char folder[252];       // below the project folder, ending in '\', empty for the folder itself
  char name[128];
  char description[64];
  SYSTEMTIME time;        // last write, local time
  int32_t size;
};
#pragma pack(pop)
static_assert(sizeof(ProjectFileEntry) == 468);
static_assert(offsetof(ProjectFileEntry, field) == 2);
static_assert(offsetof(ProjectFileEntry, folder) == 4);
static_assert(offsetof(ProjectFileEntry, name) == 256);
static_assert(offsetof(ProjectFileEntry, description) == 384);
static_assert(offsetof(ProjectFileEntry, time) == 448);
static_assert(offsetof(ProjectFileEntry, size) == 464);

struct InventoryCounters {
  int32_t totalBytes, totalCount;
  int32_t candidateBytes, candidateCount;
  int32_t selectedBytes, selectedCount;   // during a run: what was deleted
  int32_t failedFiles, failedFolders, deletedFolders;
};

// The settings bits of section "ProjectClear" that the selection and the run follow.
constexpr int32_t kClearTxt = 0x008, kClearKab = 0x010, kClearLis = 0x020, kClearMis = 0x040,
                  kClearKes = 0x080, kClearDbf = 0x100, kClearNoPlan = 0x200, kClearRemade = 0x400,
                  kClearToRecycle = 0x800;

struct ProjectInventoryState {
  InventoryCounters counters{};
  volatile int32_t stopWord = 0;
  int32_t settings = 0x9F9;       // "ProjectClear": the defaults
  HWND dialog = nullptr;          // the clean-up dialog whose totals follow, if open
  int32_t done = 0;               // a run ended: the dialog only closes afterwards
  // What follows a count: a blank, the count word and a blank; the clean-up dialog
  // builds it from its string table when it is first opened.
  char countSuffix[16] = " darab ";
  // The clean-up dialog's list hears of the inventory's rows: emptied, one appended
  // (its index), one changed (its index). Notifications only; none is needed.
  void (*rowsCleared)() = nullptr;
  void (*rowAdded)(int32_t index) = nullptr;
  void (*rowChanged)(int32_t index) = nullptr;
};
ProjectInventoryState& ProjectInventory();

// The inventory is read by the dialog's thread (its rows draw themselves from it) while
// the collection's worker appends to it: each call below is whole on its own.
void InventoryClear();
void InventoryAppend(const ProjectFileEntry& entry);
int32_t InventoryRewind();
int32_t InventoryNext(ProjectFileEntry* out);
int32_t InventoryGet(int32_t index, ProjectFileEntry* out);
int32_t InventorySetFlags(int32_t index, int16_t flags, const char* description);
int32_t InventoryCount();

// The project folder: the projects path, the project name and ".All\".
void ProjectFolderPath(char* out, size_t size);
// Adds every file below path (a folder with its trailing '\') under the relative folder
// and field; sub-folders beginning with '.' are not walked, nor, with checkSeparate, the
// folders that get a walk of their own (the data lists and the fields in use).
void InventoryWalkFolder(const char* path, const char* relative, int32_t field, int32_t checkSeparate = 0);
// Marks the entry whose project folder + folder + name is path (letter case aside).
void InventoryMark(const char* path, int16_t flags, const char* description);

// Whether the next run deletes the entry under the settings.
bool ClearSelects(const ProjectFileEntry& entry, int32_t settings);
// Deletes entry index (path: the project folder, its folder and name), to the recycle
// bin with "To-Recycle" on. A path that would leave the project folder (a "..", a drive,
// a link to elsewhere) is refused as a failure and nothing is touched. 0 deleted.
int32_t InventoryEntryDelete(int32_t index);
// Deletes every entry the settings select, stopping on the stop word.
void DeleteSelectedFiles();
// Removes the folder trees below the project folder that hold no file.
void RemoveEmptyProjectFolders();
// 1 when the tree below path (ending in '\') holds a file not beginning with '.'; empty
// sub-folders met on the way are removed.
int32_t FolderTreeHasFiles(const char* path, const char* relative);

// Digits in groups of three: "  5", " 12 345", "  1 000", "1 234 567 890".
void FormatGroupedNumber(char* out, int32_t value, size_t size);

// The settings word of section "ProjectClear" of the user settings file: read (each bit
// its key, "+" set, "-" clear, a missing key its default) and written where a key differs.
void ProjectClearSettingsRead();
void ProjectClearSettingsWrite();

// The recount after a collection or a change of marks and settings: the candidate and
// the selected totals from the flags, and which of the dialog's buttons it enables.
struct ClearRecount {
  bool deleteEnabled = false;    // something is selected
  bool unmarkEnabled = false;    // something is selected through its mark
  bool markAllEnabled = false;   // an unmarked candidate the settings do not select
};
ClearRecount ProjectClearRecount();

// Compresses every project database of the inventory that has lost space (unit 12 into
// unit 11 through a ".Tmp" work file beside it), with the project data file closed
// meanwhile and opened again for writing afterwards.
void CompressProjectDatabases();
// The clean-up run: the selected files, the empty folder trees, the page indexes of the
// plans without pages left, then the compression;
// each phase ends on the stop word. Sets the done flag at its end.
void ProjectClearRun();
// The result text of a run (control 1653), "stopped" when the stop word ended it.
void ProjectClearResultText(char* out, size_t size, bool stopped);

// The user's marks, refused (false, nothing changed) after a run; an entry of the project
// is never marked. Set or clear the mark of the entries; flip one entry's mark (false for
// an entry of the project, which the dialog answers with a beep).
bool InventoryMarkSelected(const int32_t* indexes, int32_t count, bool on);
bool InventoryToggleMark(int32_t index);
// Mark all marks only the entries whose deletion no setting decides (foreign files, and
// deletable ones neither remade nor of an undefined plan); unmark all clears every mark.
bool InventoryMarkAll(bool on);

}  // namespace docoutput
