// The electrical record `Ell` and the static blocks it points to, its creation at the
// shell build, and the records it carries from the state files: the system paths
// record "System.Sta" and the main settings record "Project.Sta".
#include <atomic>
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "record_api.h"
#include "shell_startup.h"
#include "stores/field_plan_kind.h"
#include "stores/project_settings.h"
#include "plan_nature.h"
#include "view.h"
#include "records_internal.h"
#include "context/shell_context.h"
#include "volmark_toolbars.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

// The record's address is fixed for the life of the process: the modules keep it.
Ell g_Ell;
uint8_t g_SystemPaths[ELL_SYSTEM_PATHS_SIZE];
uint8_t g_MainSettings[ELL_MAIN_SETTINGS_SIZE];
static_assert(sizeof(ProjectSettingsRecord) == ELL_MAIN_SETTINGS_SIZE);
uint8_t g_PageFieldRecord[64];
uint8_t g_SpareBlock[ELL_SPARE_BLOCK_SIZE];
uint8_t g_TextBlock[ELL_TEXT_BLOCK_SIZE];
uint8_t g_DifferenceBlock[ELL_DIFFERENCE_BLOCK_SIZE];
uint8_t g_OpticalTables[ELL_OPTICAL_TABLES_SIZE];
uint8_t g_PlanNature[ELL_PLAN_NATURE_SIZE];
uint8_t g_MarkerState[ELL_MARKER_STATE_SIZE];
uint8_t g_QualifiedTable[ELL_QUALIFIED_TABLE_SIZE];
int32_t g_FieldGroupWindowMode = 0;
void (*g_ProjectStateLoaded)() = nullptr;

constexpr char kSystemState[] = "\\TarvoWin32\\Volmark\\System.Sta";
constexpr char kProjectState[] = "\\TarvoWin32\\UserSettings\\Project.Sta";
constexpr int32_t kOptionGostStandard = 0x10000;

void FolderSet(int32_t offset, const char* relative) {
  char path[MAX_PATH] = {};
  InsertDriveName(relative, path, sizeof path);
  char* field = reinterpret_cast<char*>(g_SystemPaths + offset);
  std::memset(field, 0, kPathsFolderSize);
  std::snprintf(field, kPathsFolderSize, "%s", path);
}

void FolderFromIni(int32_t offset, const char* key, const char* relative) {
  char value[kPathsFolderSize + 1] = {};
  GetPrivateProfileStringA("system", key, "*", value, sizeof value, ShellHost()->MainIniPath);
  if (!value[0] || std::strcmp(value, "*") == 0) {
    FolderSet(offset, relative);
    return;
  }
  char* field = reinterpret_cast<char*>(g_SystemPaths + offset);
  std::memset(field, 0, kPathsFolderSize);
  std::snprintf(field, kPathsFolderSize, "%s", value);
}

void PutInt32(uint8_t* record, int32_t offset, int32_t value) { std::memcpy(record + offset, &value, 4); }
void PutDouble(uint8_t* record, int32_t offset, double value) { std::memcpy(record + offset, &value, 8); }

// One group of drawing defaults of the system paths record. The first group has one
// int32 more before its int16, and its third attribute block a 1 as second word.
void DrawingDefaultsSet(int32_t base, bool first) {
  uint8_t* r = g_SystemPaths;
  const int32_t heads[] = {76, 82, 1, 1};
  for (int i = 0; i < 4; ++i) PutInt32(r, base + 4 * i, heads[i]);
  const int32_t shift = first ? 4 : 0;  // the first group has one int32 more before its int16
  if (first) PutInt32(r, base + 16, 1);
  const int16_t one = 1;
  std::memcpy(r + base + 16 + shift, &one, 2);
  PutInt32(r, base + 18 + shift, 1);
  PutDouble(r, base + 22 + shift, 60.0);
  PutDouble(r, base + 30 + shift, 20.0);
  int32_t at = base + 38 + shift;
  const int32_t block1[] = {0, 1, 3, 0, 7, 1, 2, 0, 0, 0, 4, 1};
  for (int32_t v : block1) PutInt32(r, (at += 4) - 4, v);
  at += 4;
  for (double d : {1.5, 3.5, 0.0}) PutDouble(r, (at += 8) - 8, d);
  const int32_t block2[] = {1, 0, 0, 0, 3, 1};
  const int32_t block3[] = {7, first ? 1 : 0, 0, 0, 3, 1};
  for (const int32_t* block : {block2, block3}) {
    for (int i = 0; i < 6; ++i) PutInt32(r, (at += 4) - 4, block[i]);
    at += 4;
    for (double d : {1.25, 3.0, 0.0}) PutDouble(r, (at += 8) - 8, d);
  }
  PutDouble(r, at, 5.0);
  PutDouble(r, at + 8, 4.0);
}

}  // namespace

Ell& EllRecord() { return g_Ell; }
uint8_t* SystemPathsRecord() { return g_SystemPaths; }
uint8_t* MainSettingsRecord() { return g_MainSettings; }

bool ProjectNamed(const char* name) { return name && name[0] && name[0] != '.'; }

const char* LastProjectName() {
  return reinterpret_cast<const char*>(g_SystemPaths + kPathsLastProject);
}

void SystemPathsDefaults() {
  std::memset(g_SystemPaths, 0, sizeof g_SystemPaths);
  std::memcpy(g_SystemPaths + kPathsProjectName, kNoProject, sizeof kNoProject);
  FolderSet(kPathsCentralFolder, "\\TarvoWin32\\Central\\");
  FolderSet(kPathsDataFolder, "\\TarvoWin32\\Data\\");
  FolderSet(kPathsProjectsFolder, "\\TarvoWin32\\Projects\\");
  FolderSet(kPathsManufacturersFolder, "\\TarvoWin32\\Manufacturers\\");
  DrawingDefaultsSet(332, true);
  DrawingDefaultsSet(582, false);
  std::memcpy(g_SystemPaths + kPathsLastProject, kNoProject, sizeof kNoProject);
  // A first start lists both the page and the field connections.
  const int32_t shown = 1;
  std::memcpy(g_SystemPaths + kPathsShowPageConnections, &shown, sizeof shown);
  std::memcpy(g_SystemPaths + kPathsShowFieldConnections, &shown, sizeof shown);
  g_Ell.ProjectWritable = 0;
  g_Ell.FieldDataWritable = 0;
  g_Ell.ReservedWord = 0;
}

void SystemPathsFromIni() {
  FolderFromIni(kPathsDataFolder, "Data", "\\TarvoWin32\\Data\\");
  FolderFromIni(kPathsCentralFolder, "Center", "\\TarvoWin32\\Central\\");
  FolderSet(kPathsManufacturersFolder, "\\TarvoWin32\\Manufacturers\\");
  FolderFromIni(kPathsProjectsFolder, "Project", "\\TarvoWin32\\Projects\\");
  g_Ell.DifferenceBlock = g_DifferenceBlock;
  DifferenceSettingsLoad(g_DifferenceBlock);
  char userIni[MAX_PATH] = {};
  InsertDriveName("\\TarvoWin32\\UserSettings\\User.ini", userIni, sizeof userIni);
  int32_t mode = static_cast<int32_t>(GetPrivateProfileIntA("FieldGroups", "WindowMode", 1, userIni));
  g_FieldGroupWindowMode = mode < 0 ? 0 : mode > 3 ? 3 : mode;
}

void ProjectStateLoadHookSet(void (*hook)()) { g_ProjectStateLoaded = hook; }

// The user's settings are every project's defaults: a file of an older version is read
// over the record's own defaults and brought up to this one, as the modules read it. A
// project's field and cable check are its own: the user's file never brings them. With
// the record loaded for a project the state-loaded byte is set, and the loads until a
// new project clears it keep what the designer chose since.
void ProjectStateLoad() {
  // The explorer's switch clears it on the window thread while the tree's load reads it.
  std::atomic_ref<uint8_t> loaded(g_Ell.PageFlags[0]);
  if (loaded.load()) return;
  auto& record = *reinterpret_cast<ProjectSettingsRecord*>(g_MainSettings);
  const ApplDllVezMu* host = ShellHost();
  ProjectSettingsDefaults(record, host && (host->SystemOptionBits & kOptionGostStandard));
  char path[MAX_PATH] = {};
  InsertDriveName(kProjectState, path, sizeof path);
  const bool found = LoadDataState(path, g_MainSettings, sizeof g_MainSettings) != 0;
  if (found) ProjectSettingsUpgrade(record);
  record.currentField = 0;
  record.cableCheckBits = 0;
  if (!found) {
    record.changed = 1;
    SaveDataState(path, g_MainSettings, sizeof g_MainSettings);
  }
  if (g_ProjectStateLoaded) g_ProjectStateLoaded();
  LoadPlanNatureState(0, reinterpret_cast<PlanNatureRecord*>(g_PlanNature));
  // A project is open for the record once it is named and its database was not refused:
  // one that its check did not find is named no more, one whose database did not open
  // stays named without its settings, and one that a module made current is the tree's
  // to load.
  if (!LastProjectOpenable()) return;

  const bool writable = LastProjectWritable();
  if (writable) loaded.store(1);
  ProjectOwnSettingsLoad(record);
  LoadPlanNatureState(1, reinterpret_cast<PlanNatureRecord*>(g_PlanNature));
  WireSettingsCheck(record);
  PageStyleCheck(record);
  if (writable) return;
  ProjectTempStateLoad(record);
  loaded.store(1);
}

// The settings are the current project's, which its own load reads back; the user's
// defaults are never written with one project's field in them.
bool ProjectStateSave() {
  if (!ProjectAvailable()) return true;
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  char path[MAX_PATH] = {};
  if (LastProjectWritable()) {
    ProjectFilePathMake(name, ".Sta", path, sizeof path);
    return SaveDataState(path, g_MainSettings, sizeof g_MainSettings) == 0;
  }
  auto& record = *reinterpret_cast<ProjectSettingsRecord*>(g_MainSettings);
  uint8_t copy[3] = {1, record.currentField, record.viewOption};
  ProjectTempStatePath(name, path, sizeof path, true);
  return SaveDataState(path, copy, sizeof copy) == 0;
}

int32_t SettingsOptionWord() {
  int32_t word = 0;
  std::memcpy(&word, g_MainSettings + kSettingsOptionFlags, sizeof word);
  return word;
}

int32_t CurrentFieldNumber() {
  const uint8_t field = g_MainSettings[kSettingsCurrentField];
  return field == 255 ? 0 : field;
}

int32_t CurrentFieldPlanKind() {
  return FieldPlanKindOf(reinterpret_cast<const ProjectSettingsRecord*>(g_MainSettings)->viewOption);
}

void SubSystemDataInit() {
  ApplDllVezMu* host = ShellHost();
  // The identification text copied at the start load heads every log line: it outlives
  // the record's clearing.
  char further[sizeof g_Ell.Identification.FurtherText];
  std::memcpy(further, g_Ell.Identification.FurtherText, sizeof further);
  std::memset(&g_Ell, 0, sizeof g_Ell);
  std::memcpy(g_Ell.Identification.FurtherText, further, sizeof further);
  std::memcpy(g_Ell.VersionText, ELL_VERSION, sizeof ELL_VERSION);
  g_Ell.RecordLength = ELL_LENGTH;
  g_Ell.SystemPaths = g_SystemPaths;
  g_Ell.MainSettings = g_MainSettings;
  g_Ell.PageFieldRecord = g_PageFieldRecord;
  g_Ell.ModuleNumber = ELL_MODULE_NONE;
  std::memset(g_SpareBlock, 0, sizeof g_SpareBlock);
  g_Ell.SpareBlock = g_SpareBlock;
  g_Ell.TextBlock = g_TextBlock;
  g_Ell.ResourceInstance = ShellResources();
  std::memset(g_OpticalTables, 0, sizeof g_OpticalTables);
  g_Ell.OpticalTables = g_OpticalTables;
  std::memset(g_PlanNature, 0, sizeof g_PlanNature);
  g_Ell.PlanNature = g_PlanNature;
  std::memset(g_MarkerState, 0, sizeof g_MarkerState);
  g_Ell.MarkerState = g_MarkerState;
  std::memset(g_QualifiedTable, 0, sizeof g_QualifiedTable);
  g_Ell.QualifiedTable = g_QualifiedTable;
  g_FieldGroupWindowMode = 0;
  g_Ell.FieldGroupWindowMode = &g_FieldGroupWindowMode;
  host->ApplFunctionId = -1;

  char path[MAX_PATH] = {};
  ApplicationStatePath(path, sizeof path);
  LoadApplicationState(path, 0);
  SetCursorRect(0);
  all_grafik_layers_clear();

  SystemPathsDefaults();
  InsertDriveName(kSystemState, path, sizeof path);
  LoadDataState(path, g_SystemPaths, sizeof g_SystemPaths);
  // A loaded record that names a project keeps it as the last project; the current
  // project is chosen again in this run.
  const char* current = reinterpret_cast<const char*>(g_SystemPaths + kPathsProjectName);
  char named[18] = {};
  std::memcpy(named, current, 17);
  if (ProjectNamed(named)) {
    std::memset(g_SystemPaths + kPathsLastProject, 0, kPathsLastProjectSize);
    std::memcpy(g_SystemPaths + kPathsLastProject, named, std::strlen(named));
  }
  std::memcpy(g_SystemPaths + kPathsProjectName, kNoProject, sizeof kNoProject);

  if (ShellResources()) {
    g_Ell.PageChangedBitmap = LoadBitmapA(ShellResources(), "PageChanged");
    if (g_Ell.PageChangedBitmap) {
      BITMAP bm{};
      GetObjectA(g_Ell.PageChangedBitmap, sizeof bm, &bm);
      g_Ell.PageChangedDesc = {bm.bmType, bm.bmWidth, bm.bmHeight, bm.bmWidthBytes,
                               bm.bmPlanes, bm.bmBitsPixel, nullptr};
    }
  }
  SystemPathsFromIni();
}

}  // namespace volmark
