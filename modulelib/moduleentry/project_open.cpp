// Project open and close.
#include "moduleentry/project_open.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "record_buffer_layout.h"
#include "moduleentry/module_entry.h"
#include "moduleentry/plan_nature_defaults.h"
#include "frame/module_root.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_database.h"
#include "stores/project_draw_settings.h"
#include "stores/project_services.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"
#include "stores/store_messages.h"
#include "qualified_db.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kProjectUnit = 0;
constexpr int kMaterialUnit = 10;
constexpr int kFieldInUse = 2;
constexpr int32_t kOptionGostStandard = 0x10000;
// Where the system paths record keeps the project name and the project folder. The
// name a module opens is the one at 848: the shell clears its own current name at every
// start, while the project tree of a later run still opens that run's last project.
constexpr int kPathsProjectName = 848;
constexpr int kPathsProjectNameSize = 33;
// The central data folder: catalogues of a utility project fall back to it.
constexpr int kPathsCentralFolder = 18;
constexpr int kPathsDataFolder = 82;
constexpr int kPathsProjectsFolder = 146;
constexpr int kPathsFolderSize = 64;

std::string PathsText(const uint8_t* paths, int at, int size) {
  const char* text = reinterpret_cast<const char*>(paths + at);
  return std::string(text, strnlen(text, size));
}

// A folder of the system paths record starts at the root of the installation's drive.
std::string OnInstallDrive(const std::string& folder) {
  const std::string root = ModuleInstallRoot();
  if (!folder.empty() && folder[0] == '\\' && root.size() >= 2 && root[1] == ':') return root.substr(0, 2) + folder;
  return folder;
}

}  // namespace

// The drawing is emptied for the project's pages at the project's open and close: what
// the buffer then holds is no work of the designer's (a page loaded for output may have
// been marked for a save in its own form), and the program's close must not offer to
// save the empty buffer over a drawing file.
void DrawingEmpty() {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  ProjectServices().allLayersClear();
  if (RecordPosition* drawing = host->DrawingPositionRecord) drawing->changed = 0;
}

// With the electrical record bound, the project is the one its system paths name.
bool ShellHoldsFieldState() {
  const Ell* ell = ModuleEll();
  return ell && ell->PageFlags[1] && ModulePageFieldRecord();
}

void ProjectFromSystemPaths() {
  Ell* ell = ModuleEll();
  if (ell == nullptr || ell->SystemPaths == nullptr) return;
  FieldProjectState& project = FieldProject();
  std::snprintf(project.projectName, sizeof project.projectName, "%s",
                PathsText(ell->SystemPaths, kPathsProjectName, kPathsProjectNameSize).c_str());
  std::snprintf(project.projectFolder, sizeof project.projectFolder, "%s",
                OnInstallDrive(PathsText(ell->SystemPaths, kPathsProjectsFolder, kPathsFolderSize)).c_str());
}

namespace {

std::string UserDefaultSettingsFile() {
  return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\Project.Sta";
}

std::string ProjectOwnSettingsFile() {
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\" + project.projectName + ".Sta";
}

uint8_t* PlanNatureBytes() {
  Ell* ell = ModuleEll();
  return ell ? ell->PlanNature : nullptr;
}

// The plan nature files are read over the fresh settings: a user without a default file
// and a project without its own start from them, not from a cleared record (no method
// on, no layer, marks without width).
void PlanNatureFreshSet() {
  uint8_t* bytes = PlanNatureBytes();
  if (!bytes) return;
  PlanNatureRecord fresh;
  PlanNatureDefaultsSet(fresh);
  PlanNatureRealization realization;
  RealizationDefaultsSet(realization);
  std::memcpy(&fresh.Realization, &realization, sizeof realization);
  std::memcpy(bytes, &fresh, sizeof fresh);
}

std::string FieldRefusalText() {
  return std::string(FieldProject().projectName) + " - :" + CurrentFieldHeader().designation;
}

void ProjectUnitsClose() {
  ProjectStateFlags& state = ProjectState();
  FieldUnitState& field = FieldUnit();
  if (state.projectOpen) DataBaseUnitClose(kProjectUnit);
  if (field.fieldOpen) DataBaseUnitClose(field.unit);
  state.projectOpen = 0;
  field.fieldOpen = 0;
  state.projectWritable = 0;
  field.fieldWritable = 0;
}

// A project that cannot be opened leaves nothing open behind it.
int Refuse(int message, const std::string& argument) {
  if (message != 0) StoreMessageShow(message, argument.c_str());
  ProjectUnitsClose();
  ProjectState().projectStateLoaded = 0;
  ProjectState().fieldStateLoaded = 0;
  return 1;
}

// Once per run, when the electrical string table is there to give it.
void CommonPartTitleLoad() {
  static bool loaded = false;
  if (loaded || ModuleEll() == nullptr) return;
  loaded = true;
  char title[31];
  std::snprintf(title, sizeof title, "%s", CommonPartTitle());
  ElSysString(242, title, sizeof title);
  CommonPartTitleSet(title);
}

}  // namespace

int ProjectStateLoad() {
  ShellServicesFromVolmarkMain();
  ProjectStateFlags& state = ProjectState();
  if (state.projectStateLoaded) return 0;
  ProjectSettingsRecord& record = CurrentProjectSettings();
  std::memset(&ProjectDrawSettingsBlock(), 0, sizeof(ProjectDrawSettings));
  ProjectDrawSettingsClear();
  const ApplDllVezMu* host = ModuleHost();
  ProjectSettingsDefaults(record, host && (host->SystemOptionBits & kOptionGostStandard));

  const std::string defaults = UserDefaultSettingsFile();
  const int found = LoadDataState(defaults.c_str(), &record, sizeof record) != 0 ? 1 : 0;
  if (found) ProjectSettingsUpgrade(record);
  record.currentField = 0;
  record.cableCheckBits = 0;
  if (!found) {
    record.changed = 1;
    SaveDataState(defaults.c_str(), &record, sizeof record);
  }
  ProjectServices().terminalTablesV910Close();
  PlanNatureFreshSet();
  ProjectServices().loadPlanNatureState(0, PlanNatureBytes());
  if (!state.projectOpen) return found;

  if (state.projectWritable) state.projectStateLoaded = 1;
  if (LoadDataState(ProjectOwnSettingsFile().c_str(), &record, sizeof record) != 0) ProjectSettingsUpgrade(record);
  record.cableCheckBits = 0;
  ProjectDrawSettingsRead(kProjectUnit);
  ProjectServices().loadPlanNatureState(1, PlanNatureBytes());
  WireSettingsCheck(record);
  PageStyleCheck(record);
  if (!state.projectWritable && !state.projectStateLoaded) ProjectTempStateLoad(record);
  return found;
}

void ProjectSettingsOfProjectRead(ProjectSettingsRecord& record) {
  const ApplDllVezMu* host = ModuleHost();
  ProjectSettingsDefaults(record, host && (host->SystemOptionBits & kOptionGostStandard));
  if (LoadDataState(UserDefaultSettingsFile().c_str(), &record, sizeof record) != 0) ProjectSettingsUpgrade(record);
  record.currentField = 0;
  if (LoadDataState(ProjectOwnSettingsFile().c_str(), &record, sizeof record) != 0) ProjectSettingsUpgrade(record);
  record.cableCheckBits = 0;
}

int ProjectOpen() {
  ShellServicesFromVolmarkMain();
  ProjectStateFlags& state = ProjectState();
  FieldUnitState& field = FieldUnit();
  state.projectOpen = 0;
  field.fieldOpen = 0;
  state.projectStateLoaded = 0;
  state.fieldStateLoaded = 0;
  state.openTick = GetTickCount();
  if (ModuleHost()) {
    ProjectServices().drawingBufferCurrent();
    DrawingEmpty();
  }
  ProjectFromSystemPaths();
  CommonPartTitleLoad();
  FieldProjectState& project = FieldProject();
  if (project.projectName[0] == 0 || project.projectName[0] == '.') {
    StoreMessageShow(52, nullptr);
    return 1;
  }
  char path[kFieldPathSize];
  ProjectFilePathMake(project.projectName, ".Let", path);
  // The file is first opened for reading: only a project of the current version is
  // opened for writing, so that not even the open's date is written into an older one.
  if (DataBaseUnitOpen(kProjectUnit, path, 0) < 0) return 1;
  state.projectOpen = 1;
  state.projectWritable = 0;
  project.versionCode = ProjectDataVersionGet(kProjectUnit);
  if (Ell* ell = ModuleEll()) ell->ProjectDataVersion = project.versionCode;
  int message = 0;
  const int access = ProjectDataVersionAccess(project.versionCode, &message);
  if (access == 0) return Refuse(message, project.projectName);
  if (access == 2) {
    DataBaseUnitClose(kProjectUnit);
    const int opened = DataBaseUnitOpen(kProjectUnit, path, 1);
    if (opened < 0) {
      state.projectOpen = 0;
      return 1;
    }
    state.projectWritable = opened == 0 ? 1 : 0;
  }
  // A page opened from the project tree made its field current in the shell's record
  // and loaded that field's state there; the settings read from the project's file name
  // the field of the last close, which must not take the page into another field's data.
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const uint8_t shellField = ShellHoldsFieldState() ? settings.currentField : 0;
  // The version decides before the settings are loaded, so that a read-only project
  // takes its temporary copy and never writes into its own folder.
  ProjectStateLoad();
  if (shellField != 0 && shellField != settings.currentField) {
    settings.currentField = shellField;
    settings.changed = 1;
  }

  if (settings.currentField == 0) return Refuse(53, project.projectName);
  field.currentField = settings.currentField;
  ProjectHeaderRead(kProjectUnit);
  FieldHeaderRead(kProjectUnit);
  if (CurrentFieldHeader().state != kFieldInUse) {
    const int quiet = state.quietOpen;
    state.quietOpen = 0;
    return Refuse(quiet ? 0 : 54, FieldRefusalText());
  }

  const int refused = FieldDataFileOpen(nullptr, 1);
  if (refused != 0 || FieldDataNameUpgrade(field.unit) != 0) return Refuse(0, "");
  // A project that another instance holds opens for reading; when the field did not say
  // so already, the project does.
  if (access == 2 && !state.projectWritable && field.fieldWritable) StoreMessageShow(59, project.projectName);
  // The shell's record of the field is taken as it stands when the shell holds it: the
  // project tree has written the page it opens there, which the field's state file does
  // not know yet.
  if (ShellHoldsFieldState()) ProjectState().fieldStateLoaded = 1;
  else FieldStateLoad(CurrentFieldState());
  ProjectServices().loadFieldMarkeredPlanState(field.unit);
  FieldNamesRead(kProjectUnit);
  FieldTitlesRead(kProjectUnit);
  FieldStatesRead(kProjectUnit);

  const int indent = ModuleEll() ? ProjectServices().singleLineProjectIndent() : 0;
  if (Ell* ell = ModuleEll()) ell->SingleLineProjectKind = indent;
  ProjectDataDirectorySet(indent);
  ProjectSqlOpen();
  if (ApplDllVezMu* host = ModuleHost()) {
    ProjectServices().pasteBufferNote();
    host->PreRedrawHook = ProjectRedrawHook;
  }
  state.quietOpen = 0;
  return 0;
}

ProjectCloseArguments& ProjectCloseArgumentsOf() {
  static ProjectCloseArguments arguments;
  return arguments;
}

void ProjectClose() {
  ShellServicesFromVolmarkMain();
  ProjectServiceProcs& services = ProjectServices();
  ProjectStateFlags& state = ProjectState();
  FieldUnitState& field = FieldUnit();
  services.deleteFloatingDesignationCursor();
  if (ProjectStepInstalled(services.releasePageLock, "ReleasePageLock")) services.releasePageLock();
  FieldStateRecord& fieldState = CurrentFieldState();
  if (field.fieldOpen) {
    FieldStateSave(fieldState);
    services.saveFieldMarkeredPlanState(field.unit);
  }
  PageNumberRegister(fieldState.pageNumber);
  const ProjectCloseArguments& own = ProjectCloseArgumentsOf();
  if (field.fieldOpen && field.fieldWritable && field.projectChanged) {
    PlanningTimeSave();
    if (!own.ownVersions) services.savePlanQualifiedVersions(field.unit);
  }
  if (own.ownVersions && own.recordVersions && field.fieldOpen && state.projectOpen) {
    QualifiedVersionsRecord record{};
    LoadPlanQualifiedVersions(field.unit, &record);
    SavePlanQualifiedVersions(own.versionKinds[0], own.versionKinds[1], own.versionKinds[2], field.unit, record);
  }
  services.applPageToolSet(own.pageTool[0], own.pageTool[1], own.pageTool[2]);
  if (ApplDllVezMu* host = ModuleHost()) {
    if (host->PreRedrawHook == ProjectRedrawHook) host->PreRedrawHook = nullptr;
  }
  ProjectUnitsClose();
  DataBaseUnitCloseQuiet(kMaterialUnit);
  ProjectSqlClose();
  if (ProjectStepInstalled(services.stampFileSave, "StampFileSave"))
    services.stampFileSave(fieldState.pageKind, fieldState.pageNumber, own.stampSwitch);
  if (ProjectStepInstalled(services.stampMemoryFree, "StampMemoryFree")) services.stampMemoryFree();
  if (ProjectStepInstalled(services.setMainWindowTitle, "SetMainWindowTitle")) services.setMainWindowTitle(0);
  DrawingEmpty();
  state.projectStateLoaded = 0;
  state.fieldStateLoaded = 0;
}

std::string UtilityDataFolder(const std::string& otherwise) {
  const Ell* ell = ModuleEll();
  if (!ell) return otherwise;
  const std::string own(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder));
  return !own.empty()       ? own
         : ell->SystemPaths ? OnInstallDrive(PathsText(ell->SystemPaths, kPathsCentralFolder, kPathsFolderSize))
                            : otherwise;
}

std::string SystemPathsDataFolder() {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->SystemPaths) return "";
  return OnInstallDrive(PathsText(ell->SystemPaths, kPathsDataFolder, kPathsFolderSize));
}

void ProjectDataDirectorySet(int indent) {
  FieldProjectState& project = FieldProject();
  std::string directory = std::string(project.projectFolder) + project.projectName + ".All\\";
  if (indent >= 1) directory = UtilityDataFolder(directory);
  std::snprintf(project.dataDirectory, sizeof project.dataDirectory, "%s", directory.c_str());
}

}  // namespace modulelib
