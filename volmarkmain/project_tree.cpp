// The project tree pages window's state that the modules reach through the shell's
// exports: hiding it (and stopping its loader) before a module command, forgetting the
// pages of a field, the "finished" report of a module, and the read-only open of
// another field's data. Its window settings are read at the start step and written
// back at the close.
#include <cstdio>
#include <cstring>

#include "paths.h"
#include "project_tree_pages.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "volmark_internal.h"
#include "volmark_standins.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

constexpr int32_t kOpenOwnStart = 8802;
constexpr int32_t kOpenAtStart = 8803;
constexpr int32_t kOpenWithModule = 8804;
constexpr int32_t kModuleFinished = 21002;
constexpr int32_t kUnset = -16384;

constexpr char kSection[] = "ProjectPlanList";

// The window's settings: saved (as read) and current.
struct WindowSetting {
  const char* key;
  int32_t fallback;
  int32_t saved, current;
};

struct ProjectTreeState {
  HWND window = nullptr;
  bool created = false;
  bool treeComplete = false;
  bool busy = false;
  bool stopRequest = false;
  int32_t deferredCommand = 0;
  int32_t plansView = 0;
  int32_t startLoad = 1;
  int32_t startLoadSaved = 1;
  bool fieldLoaded[kProjectFields] = {};
  bool started = false;
  WindowSetting settings[5] = {{"Point.X", kUnset, kUnset, kUnset},
                               {"Point.Y", kUnset, kUnset, kUnset},
                               {"Size.X", kUnset, kUnset, kUnset},
                               {"Size.Y", kUnset, kUnset, kUnset},
                               {"Size", 20000, 20000, 20000}};
};
ProjectTreeState g;

void UserIniPath(char* path, int32_t size) { InsertDriveName("\\TarvoWin32\\UserSettings\\User.ini", path, size); }

// The range of each setting when read: a value below is raised, one above lowered.
void SettingRange(int32_t index, int32_t* low, int32_t* high) {
  switch (index) {
    case 0: *low = GetSystemMetrics(SM_XVIRTUALSCREEN); *high = GetSystemMetrics(SM_CXMAXTRACK); break;
    case 1: *low = GetSystemMetrics(SM_YVIRTUALSCREEN); *high = GetSystemMetrics(SM_CYMAXTRACK); break;
    case 2: *low = 100; *high = GetSystemMetrics(SM_CXMAXTRACK); break;
    case 3: *low = 100; *high = GetSystemMetrics(SM_CYMAXTRACK); break;
    default: *low = 10000; *high = 90000; break;
  }
}

void SettingsRead() {
  char path[MAX_PATH] = {};
  UserIniPath(path, sizeof path);
  for (int32_t i = 0; i < 5; ++i) {
    WindowSetting& s = g.settings[i];
    s.saved = s.current = s.fallback;
    char text[32] = {};
    if (GetPrivateProfileStringA(kSection, s.key, "", text, sizeof text, path) == 0 || !text[0]) continue;
    int32_t low = 0, high = 0;
    SettingRange(i, &low, &high);
    int32_t value = static_cast<int32_t>(std::strtol(text, nullptr, 10));
    value = value < low ? low : value > high ? high : value;
    s.saved = s.current = value;
  }
  char load[4] = {};
  GetPrivateProfileStringA(kSection, "StartLoad", "+", load, sizeof load, path);
  g.startLoad = g.startLoadSaved = load[0] == '-' ? 0 : 1;
}

void SettingsWrite() {
  char path[MAX_PATH] = {};
  UserIniPath(path, sizeof path);
  for (const WindowSetting& s : g.settings) {
    if (s.current == s.saved) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(s.current));
    WritePrivateProfileStringA(kSection, s.key, text, path);
  }
  if ((g.startLoad & 1) != g.startLoadSaved)
    WritePrivateProfileStringA(kSection, "StartLoad", (g.startLoad & 1) ? "+" : "-", path);
}

// The shell's copy of the module library learns the open project, so that the field
// folders are built as the modules build them.
void FieldProjectSync() {
  FieldProjectState& project = FieldProject();
  char folder[kPathsFolderSize + 1] = {};
  std::memcpy(folder, SystemPathsRecord() + kPathsProjectsFolder, kPathsFolderSize);
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s", folder);
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  std::snprintf(project.projectName, sizeof project.projectName, "%s", name);
  project.versionCode = EllRecord().ProjectDataVersion;
  project.pageKind = 0;
}

}  // namespace

// The tree's own units are one above those the modules use, so that they never meet.
void ProjectTreeStartStep() {
  if (!g.started) {
    g.started = true;
    ProjectPageListsClear();
    SettingsRead();
    ExplorerSettingsLoad();
  }
  ExplorerOpen();
}

void ProjectTreeModuleNotify(int32_t flag) {
  ExplorerViewOn(flag);
  g.plansView = 0;
}

int32_t ProjectTreeStartLoad() { return g.startLoad & 1; }

int32_t ProjectTreeSetting(int32_t index) { return index >= 0 && index < 5 ? g.settings[index].current : 0; }

void ProjectTreeClose() {
  ProjectPageListsClear();
  if (g.started) SettingsWrite();
  CloseProjectTreePages();
  if (g.started) ExplorerSettingsSave();
  g.started = false;
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t HideProjectTreePages(int32_t command) {
  if (command == kOpenOwnStart || command == kOpenAtStart || command == kOpenWithModule) return 0;
  ExplorerViewOff(command);
  g.stopRequest = true;
  EllRecord().KeepRunning = 0;
  if (g.busy) {
    g.deferredCommand = command;
    return 1;
  }
  if (g.window) ShowWindow(g.window, SW_HIDE);
  return 0;
}

TARVO_EXPORT void CloseProjectTreePages(void) {
  if (!g.created) return;
  if (g.window) DestroyWindow(g.window);
  g.window = nullptr;
  g.created = false;
}

TARVO_EXPORT void ClearProjectTreePagesState(int32_t field) {
  if (field >= 1 && field <= kProjectFields) {
    g.fieldLoaded[field - 1] = false;
    return;
  }
  for (bool& loaded : g.fieldLoaded) loaded = false;
  g.treeComplete = false;
}

TARVO_EXPORT int32_t SetPlansWiewCommand(int32_t command) {
  if (command == kModuleFinished) g.plansView = 1;
  return g.plansView;
}

TARVO_EXPORT int32_t OpenMezoDataOnlyForRead(int32_t field, int32_t unit) {
  FieldProjectSync();
  FieldUnitState& state = FieldUnit();
  const int current = state.currentField;
  state.currentField = field;
  char path[kFieldPathSize] = {};
  FieldFilePathMake("Mezo", ".Dat", path);
  state.currentField = current;
  return DataBaseUnitOpen(unit, path, 0) == 0 ? 0 : 1;
}
