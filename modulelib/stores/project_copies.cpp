// The module's copies of the project data file's records, apart from their readers so
// that the field database can name the current field without the project's services.
#include <cstring>
#include <memory>

#include "frame/module_shell.h"
#include "stores/project_data.h"
#include "stores/project_state.h"

namespace modulekit {

namespace {

// Owned by the library: a module that is unloaded frees them with its other globals.
template <typename T>
T& Copy(void (*defaults)(T&)) {
  static const std::unique_ptr<T> record = [defaults] {
    auto r = std::make_unique<T>();
    defaults(*r);
    return r;
  }();
  return *record;
}

void HeaderDefaults(FieldHeaderRecord& header) { CurrentFieldTextSet(header, 1); }
void DrawSettingsDefaults(ProjectDrawSettings& s) { std::memset(&s, 0, sizeof s); }

}  // namespace

ProjectHeaderRecord& ProjectHeader() { return Copy<ProjectHeaderRecord>(ProjectHeaderDefault); }
FieldTitleTable& ProjectFieldTitles() { return Copy<FieldTitleTable>(FieldTitlesDefault); }
FieldStateWords& ProjectFieldStates() { return Copy<FieldStateWords>(FieldStateWordsDefault); }
FieldHeaderRecord& CurrentFieldHeader() { return Copy<FieldHeaderRecord>(HeaderDefaults); }
ProjectDrawSettings& ProjectDrawSettingsBlock() { return Copy<ProjectDrawSettings>(DrawSettingsDefaults); }

ProjectDataTrust& ProjectDataTrusted() {
  static ProjectDataTrust trust;
  return trust;
}

ProjectSettingsRecord& CurrentProjectSettings() {
  if (uint8_t* bound = ModuleSettingsRecord()) return *reinterpret_cast<ProjectSettingsRecord*>(bound);
  static const std::unique_ptr<ProjectSettingsRecord> own = [] {
    auto record = std::make_unique<ProjectSettingsRecord>();
    ProjectSettingsDefaults(*record);
    return record;
  }();
  return *own;
}

FieldStateRecord& CurrentFieldState() {
  if (uint8_t* bound = ModulePageFieldRecord()) return *reinterpret_cast<FieldStateRecord*>(bound);
  static FieldStateRecord own = [] {
    FieldStateRecord record;
    FieldStateDefaults(record);
    return record;
  }();
  return own;
}

}  // namespace modulekit
