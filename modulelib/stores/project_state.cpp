// State files of the project and the field, and their temporary copies.
#include "stores/project_state.h"

#include <cstdio>
#include <cstring>

#include "frame/module_root.h"
#include "stores/field_database.h"
#include "stores/field_plan_kind.h"
#include "stores/field_unit.h"
#include "frame/state_records.h"

namespace modulekit {

namespace {

constexpr int kTempCopySize = 3;
constexpr uint8_t kNoField = 255;

std::string ProjectFolder() {
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All";
}

std::string ProjectSettingsFile() {
  return ProjectFolder() + "\\" + FieldProject().projectName + ".Sta";
}

// The temporary folder is made on demand: a read-only project writes nowhere else.
std::string TempFolderMade() {
  const std::string tmp = std::string(ModuleInstallRoot()) + "TarvoWin32\\Tmp";
  CreateDirectoryA(tmp.c_str(), nullptr);
  const std::string folder = ProjectTempFolder();
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder;
}

std::string FieldTempCopy() {
  char name[kFieldPathSize];
  FieldFolderNameMake(name, 1, 0);
  return ProjectTempFolder() + name + ".Sta";
}

std::string FieldStateFile() {
  char path[kFieldPathSize];
  FieldFilePathMake("Mezo", ".Sta", path);
  return path;
}

}  // namespace

ProjectStateFlags& ProjectState() {
  static ProjectStateFlags flags;
  return flags;
}

void ProjectFilePathMake(const char* name, const char* extension, char* out) {
  const std::string base = name ? name : "";
  const std::string path =
      std::string(FieldProject().projectFolder) + base + ".All\\" + base + (extension ? extension : "");
  std::snprintf(out, kFieldPathSize, "%s", path.c_str());
}

std::string ProjectTempFolder() {
  return std::string(ModuleInstallRoot()) + "TarvoWin32\\Tmp\\" + FieldProject().projectName + ".All";
}

void ProjectTempStateLoad(ProjectSettingsRecord& record) {
  ProjectStateFlags& state = ProjectState();
  if (!state.projectOpen || state.projectStateLoaded) return;
  uint8_t copy[kTempCopySize] = {0, kNoField, kFieldPlanKindElectrical};
  const std::string path = ProjectTempFolder() + "\\Project.Sta";
  StateRecordLoad(path.c_str(), copy, kTempCopySize);
  if (copy[1] != kNoField) record.currentField = copy[1];
  record.viewOption = FieldPlanKindOf(copy[2]);
  state.projectStateLoaded = 1;
}

void ProjectStateSave(ProjectSettingsRecord& record) {
  const ProjectStateFlags& state = ProjectState();
  if (!state.projectOpen) return;
  if (state.projectWritable) {
    StateRecordSave(ProjectSettingsFile().c_str(), &record, sizeof record);
    return;
  }
  uint8_t copy[kTempCopySize] = {1, record.currentField, record.viewOption};
  const std::string path = TempFolderMade() + "\\Project.Sta";
  StateRecordSave(path.c_str(), copy, kTempCopySize);
}

void FieldStateLoad(FieldStateRecord& record) {
  ProjectStateFlags& state = ProjectState();
  if (state.fieldStateLoaded) return;
  FieldStateDefaults(record);
  if (!FieldUnit().fieldOpen) return;
  StateRecordLoad(FieldStateFile().c_str(), &record, sizeof record);
  if (!FieldUnit().fieldWritable) StateRecordLoad(FieldTempCopy().c_str(), &record, sizeof record);
  state.fieldStateLoaded = 1;
}

void FieldStateSave(FieldStateRecord& record) {
  if (!FieldUnit().fieldOpen) return;
  if (FieldUnit().fieldWritable) {
    StateRecordSave(FieldStateFile().c_str(), &record, sizeof record);
    return;
  }
  TempFolderMade();
  StateRecordSave(FieldTempCopy().c_str(), &record, sizeof record);
}

}  // namespace modulekit
