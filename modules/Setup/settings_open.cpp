// The open-and-check of the project before a settings box.
#include "settings_open.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "moduleentry/project_open.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "qualified_db.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kProjectUnit = 0;
constexpr int kFieldInUse = 2;
constexpr int kVersionOld = 1;
constexpr int kMessageUnsupported = 51;
constexpr int kMessageNoProject = 52;
constexpr int kMessageNoField = 53;
constexpr int kMessageFieldNotInUse = 54;
constexpr int kMessageOldProject = 69;
constexpr int kStopIcon = 16;

int Refuse(HWND window, int message, const std::string& argument) {
  VolmarkBoxQuestion(window, ModuleResourceInstance(), message, argument.empty() ? nullptr : argument.c_str(),
                     kStopIcon, 0);
  return 1;
}

std::string FieldArgument() {
  const FieldHeaderRecord& header = CurrentFieldHeader();
  return std::string(FieldProject().projectName) + " - :" +
         std::string(header.designation, strnlen(header.designation, sizeof header.designation));
}

void CentralFolderSet() {
  SettingsOpenState& open = SettingsOpen();
  const FieldProjectState& project = FieldProject();
  const Ell* ell = ModuleEll();
  std::string folder = std::string(project.projectFolder) + project.projectName + ".All\\";
  if (ell && ell->SingleLineProjectKind >= 1) {
    const std::string own(ell->UtilityCentreFolder, strnlen(ell->UtilityCentreFolder, sizeof ell->UtilityCentreFolder));
    if (!own.empty()) folder = own;
    else if (ell->SystemPaths) folder = SystemPathsFolder(kPathsCentralFolder);
  }
  std::snprintf(open.centralFolder, sizeof open.centralFolder, "%s", folder.c_str());
  std::snprintf(FieldProject().dataDirectory, sizeof FieldProject().dataDirectory, "%s", folder.c_str());
}

}  // namespace

std::string SystemPathsFolder(int offset) {
  const Ell* ell = ModuleEll();
  if (!ell || !ell->SystemPaths) return {};
  const char* at = reinterpret_cast<const char*>(ell->SystemPaths + offset);
  return std::string(at, strnlen(at, kPathsFolderSize));
}

SettingsOpenState& SettingsOpen() {
  static SettingsOpenState state;
  return state;
}

namespace {

// The units closed; the project still counts as open for the save of its settings.
void UnitsClose() {
  SettingsOpenState& open = SettingsOpen();
  if (open.projectUnitOpen) DataBaseUnitClose(kProjectUnit);
  if (open.fieldUnitOpen) DataBaseUnitClose(FieldUnit().unit);
  open.projectUnitOpen = open.fieldUnitOpen = 0;
  FieldUnit().fieldOpen = 0;
}

}  // namespace

void SettingsProjectUnitsClose() {
  UnitsClose();
  SettingsOpen().projectOpened = 0;
  ProjectState().projectOpen = 0;
}

int SettingsProjectOpen(HWND window, int withField) {
  SettingsOpenState& open = SettingsOpen();
  ProjectStateFlags& state = ProjectState();
  FieldUnitState& field = FieldUnit();
  state.projectWritable = 0;
  field.fieldWritable = 0;
  open.projectUnitOpen = open.fieldUnitOpen = open.projectOpened = 0;
  state.projectOpen = 0;
  field.fieldOpen = 0;

  ProjectFromSystemPaths();
  FieldProjectState& project = FieldProject();
  if (project.projectName[0] == 0 || project.projectName[0] == '.') return Refuse(window, kMessageNoProject, "");
  char path[kFieldPathSize];
  ProjectFilePathMake(project.projectName, ".Let", path);
  const int opened = DataBaseUnitOpen(kProjectUnit, path, 1);
  if (opened < 0) return 1;
  if (opened == 0) state.projectWritable = 1;
  open.projectUnitOpen = open.projectOpened = 1;
  state.projectOpen = 1;

  ProjectStateLoad();
  const int version = ProjectDataVersionGet(kProjectUnit);
  project.versionCode = version;
  if (Ell* ell = ModuleEll()) ell->ProjectDataVersion = version;
  if (version == kVersionOld) return Refuse(window, kMessageOldProject, project.projectName);
  if (version != kCurrentProjectVersion) return Refuse(window, kMessageUnsupported, project.projectName);

  const ProjectSettingsRecord& record = CurrentProjectSettings();
  if (record.currentField == 0) return Refuse(window, kMessageNoField, project.projectName);
  field.currentField = record.currentField;
  FieldHeaderRead(kProjectUnit);
  if (withField) {
    if (CurrentFieldHeader().state != kFieldInUse) return Refuse(window, kMessageFieldNotInUse, FieldArgument());
    FieldFilePathMake("Mezo", ".Dat", path);
    const int fieldOpened = DataBaseUnitOpen(field.unit, path, 1);
    if (fieldOpened < 0) return 1;
    if (fieldOpened == 0) field.fieldWritable = 1;
    open.fieldUnitOpen = 1;
    field.fieldOpen = 1;
    char identification[65] = {};
    if (DataBaseNameRead(field.unit, 0, 1, identification, 64) < 0) return 1;
    if (FieldDataIdentificationCheck(identification) != 0)
      return Refuse(window, kMessageUnsupported, FieldArgument());
  }
  CentralFolderSet();
  return 0;
}

int SettingsSegbaseStart(HWND window) {
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\";
  const ApplDllVezMu* host = ModuleHost();
  return DataBaseStart(window, host ? host->RcLanguageSuffix : "", folder.c_str()) < 0 ? 1 : 0;
}

namespace {

// `checkedOnly`: the units are closed again before the box, which edits no database.
INT_PTR BoxRun(HWND window, SettingsBox box, bool checkedOnly) {
  if (SettingsSegbaseStart(window) != 0) return 0;
  if (SettingsProjectOpen(window, 1) != 0) {
    // A refusal leaves no unit open either.
    SettingsProjectUnitsClose();
    DataBaseStop();
    return 0;
  }
  if (checkedOnly) {
    if (Ell* ell = ModuleEll()) ell->SingleLineProjectKind = GetSingleLineProjectIndent();
    CentralFolderSet();
    UnitsClose();
  }
  const INT_PTR result = box(window);
  const ApplDllVezMu* host = ModuleHost();
  CloseAllQualifiedDataBase(host ? host->MainWindowHandle : window);
  // The settings file is written while the project still counts as open, which is
  // what the store's save asks; no unit is touched by it.
  if (result != 0 && SettingsOpen().projectOpened) ProjectStateSave(CurrentProjectSettings());
  SettingsProjectUnitsClose();
  DataBaseStop();
  return result;
}

}  // namespace

INT_PTR SettingsBoxRun(HWND window, SettingsBox box) { return BoxRun(window, box, false); }

INT_PTR SettingsCheckedBoxRun(HWND window, SettingsBox box) { return BoxRun(window, box, true); }
