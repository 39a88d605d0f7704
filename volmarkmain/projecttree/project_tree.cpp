// The project tree pages window's state that the modules reach through the shell's
// exports: hiding it (and stopping its loader) before a module command, forgetting the
// pages of a field, the "finished" report of a module, and the read-only open of
// another field's data. Its window settings and texts are read at the start step, the
// settings written back at the close.
#include <cstdio>
#include <cstring>

#include "explorer/explorer.h"
#include "frame/worker.h"
#include "platform_profiles.h"
#include "projecttree_internal.h"
#include "records/records.h"
#include "routewise/routewise_link.h"
#include "context/shell_context.h"
#include "paths.h"
#include "segbase.h"
#include "services/segbase_sequence.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr char kSection[] = "ProjectPlanList";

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
  ProjectTreeState& g = ProjectTree();
  char path[MAX_PATH] = {};
  UserIniPath(path, sizeof path);
  for (int32_t i = 0; i < 5; ++i) {
    TreeWindowSetting& s = g.settings[i];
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

  ProjectTreeState& g = ProjectTree();
  char path[MAX_PATH] = {};
  UserIniPath(path, sizeof path);
  for (const TreeWindowSetting& s : g.settings) {
    if (s.current == s.saved) continue;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(s.current));
    WritePrivateProfileStringA(kSection, s.key, text, path);
  }
  if ((g.startLoad & 1) != g.startLoadSaved)
    WritePrivateProfileStringA(kSection, "StartLoad", (g.startLoad & 1) ? "+" : "-", path);
}

// The plan kind names of the entry kinds 0-10, and the defaults the list falls back on.
void TextsLoad() {
  ProjectTreeState& g = ProjectTree();
  static constexpr int32_t kKindNameIds[11] = {1119, 1111, 1112, 1113, 1114, 1117, 1118, 1115, 1116, 1120, 1121};
  for (int32_t k = 0; k < 11; ++k) {
    g.kindNames[k][0] = 0;
    if (ShellResources()) LoadStringA(ShellResources(), static_cast<UINT>(kKindNameIds[k]), g.kindNames[k], 33);
  }
  ElSysString(1526, g.communicationText, sizeof g.communicationText);
  ElSysString(121, g.noneText, sizeof g.noneText);
  ElSysString(122, g.unnamedText, sizeof g.unnamedText);
}

}  // namespace

HWND TreeCommandWindow() {
  const ApplDllVezMu* host = ShellHost();
  return host && host->MainWindowHandle ? host->MainWindowHandle : ShellMainWindow();
}

ProjectTreeState& ProjectTree() {
  static ProjectTreeState state;
  return state;
}

int32_t& TreeSetting(int32_t index) { return ProjectTree().settings[index >= 0 && index < 5 ? index : 4].current; }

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

namespace {

// Another project made current on the explorer's map: an open tree takes its field
// titles, forgets the pages it knew and loads the project again.
void TreeProjectSwitched(const FieldTitleTable& titles) {
  ProjectTreeState& g = ProjectTree();
  HWND window = g.window;
  if (!window) return;
  if (g.titles) *g.titles = titles;
  TreeSettingsReload();
  ClearProjectTreePagesState(-1);
  SendMessageA(TreeCommandWindow(), WM_COMMAND, kTreeOpenOwnStart, 0);
  InvalidateRect(window, nullptr, TRUE);
}

}  // namespace

// Runs once, on the start thread after the splash; later calls do nothing.
void ProjectTreeStartInit() {
  ProjectTreeState& g = ProjectTree();
  if (g.started) return;
  g.started = true;
  ExplorerProjectSwitchHookSet(TreeProjectSwitched);
  RoutewiseProjectSwitchedHookSet([] { ClearProjectTreePagesState(-1); });
  // The tree's own units lie one above those the modules use, so that they never meet.
  FieldUnit().unit = 2;
  CurrentPageStoreSelector().technicalPlanUnit = 15;
  ProjectPageListsClear();
  SettingsRead();
  TextsLoad();
  ExplorerSettingsLoad();
}

// The window opens at the start when the user asked for it.
void ProjectTreeStartOpen() {
  ExplorerOpen();
  // Posted, not sent: the start thread must not wait on the window thread.
  if (ProjectTree().startLoad & 1) PostMessageA(TreeCommandWindow(), WM_COMMAND, kTreeOpenAtStart, 0);
}

void ProjectTreeStartStepExpect(bool expected) { ProjectTree().startStepPending = expected; }

void ProjectTreeStartStep() {
  ProjectTreeState& g = ProjectTree();
  g.startStepThread = GetCurrentThreadId();
  ProjectTreeStartInit();
  ProjectTreeStartOpen();
  g.startStepThread = 0;
  g.startStepPending = false;
}

void ProjectTreeModuleEnd(int32_t flag) {
  ProjectTreeState& g = ProjectTree();
  ExplorerViewOn(flag);
  // A module that reported its pages finished gives the tree back when it ends.
  if (flag && (g.startLoad & 1) && g.plansView) PostMessageA(TreeCommandWindow(), WM_COMMAND, kTreeOpenOwnStart, 0);
  g.plansView = 0;
  g.moduleEnded = flag != 0;
}

int32_t ProjectTreeStartLoad() { return ProjectTree().startLoad & 1; }

int32_t ProjectTreeSetting(int32_t index) { return index >= 0 && index < 5 ? ProjectTree().settings[index].current : 0; }

void ProjectTreeShellClose() {
  ProjectTreeState& g = ProjectTree();
  ProjectPageListsClear();
  // The tree's and the explorer's settings go into their files in one rewrite each.
  PlatformProfileBatchBegin();
  if (g.started) SettingsWrite();
  CloseProjectTreePages();
  if (g.started) ExplorerSettingsSave();
  PlatformProfileBatchEnd();
  g.started = false;
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t HideProjectTreePages(int32_t command) {
  if (command == kTreeOpenOwnStart || command == kTreeOpenAtStart || command == kTreeOpenWithModule) return 0;
  ProjectTreeState& g = ProjectTree();
  ExplorerViewOff(command);
  g.stopRequest = true;
  EllWordStore(&EllRecord().KeepRunning, 0);
  // The loader may end between the test and the store: it reads the deferred command
  // only after it cleared its busy flag, so a command stored late is posted by the check
  // below instead of being lost.
  if (g.busy) {
    g.deferredCommand = command;
    if (g.busy || g.deferredCommand.exchange(0) == 0) return 1;
    PostMessageA(TreeCommandWindow(), WM_COMMAND, static_cast<WPARAM>(command), 0);
    return 1;
  }
  if (HWND window = g.window) ShowWindow(window, SW_HIDE);
  return 0;
}

TARVO_EXPORT void CloseProjectTreePages(void) {
  ProjectTreeState& g = ProjectTree();
  if (!g.created) return;
  ProjectTreeLoaderEnd();
  if (g.titleMemory) {
    GlobalUnlock(g.titleMemory);
    GlobalFree(g.titleMemory);
  }
  g.titleMemory = nullptr;
  g.titles = nullptr;
  Places() = PlaceStore{};
  if (HWND window = g.window.exchange(nullptr)) DestroyWindow(window);
  g.created = false;
}

TARVO_EXPORT void ClearProjectTreePagesState(int32_t field) {
  ProjectTreeState& g = ProjectTree();
  if (field >= 1 && field <= kProjectFields) {
    g.fieldLoaded[field - 1] = false;
    return;
  }
  for (std::atomic<bool>& loaded : g.fieldLoaded) loaded = false;
  g.treeComplete = false;
}

TARVO_EXPORT int32_t SetPlansWiewCommand(int32_t command) {
  ProjectTreeState& g = ProjectTree();
  if (command != kModuleFinishedReport) return g.plansView;
  // A page module reports its pages after its close, which has already ended its run:
  // the tree comes back now, once.
  if (g.moduleEnded) {
    g.moduleEnded = false;
    if (g.startLoad & 1) PostMessageA(TreeCommandWindow(), WM_COMMAND, kTreeOpenOwnStart, 0);
    return 1;
  }
  g.plansView = 1;
  return g.plansView;
}

// The field is made current only while its folder's name is built; the open and the
// field switch make one sequence, so that the tree's loader never sees the borrowed field.
TARVO_EXPORT int32_t OpenMezoDataOnlyForRead(int32_t field, int32_t unit) {
  SegbaseSequence sequence;
  FieldProjectSync();
  FieldUnitState& state = FieldUnit();
  const int current = state.currentField;
  state.currentField = field;
  char path[kFieldPathSize] = {};
  FieldFilePathMake("Mezo", ".Dat", path);
  state.currentField = current;
  return DataBaseUnitOpen(unit, path, 0) == 0 ? 0 : 1;
}
