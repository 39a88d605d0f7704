// The project's state records in files of their own: the project settings record (the
// project's ".Sta" file, or for a read-only project a 3-byte copy in its temporary
// folder) and the field state record ("Mezo.Sta" in the field folder, or the field's
// copy in the temporary folder). A read-only project never writes into its own folder.
#pragma once

#include <cstdint>
#include <string>

#include "frame/module_words.h"
#include "stores/project_records.h"
#include "stores/project_settings.h"

namespace modulekit {

struct ProjectStateFlags {
  int projectOpen = 0;
  int projectStateLoaded = 0;
  int fieldStateLoaded = 0;
  ModuleWord projectWritable{kModuleProjectWritable};
  uint32_t openTick = 0;   // taken when the project open starts
  int quietOpen = 0;       // a field not in use is refused without a message
};
ProjectStateFlags& ProjectState();

// The records behind the electrical record's settings and page-field pointers; the
// module's own until module start binds the records.
ProjectSettingsRecord& CurrentProjectSettings();
FieldStateRecord& CurrentFieldState();

// The project folder path, the name, ".All\", the name and the extension.
void ProjectFilePathMake(const char* name, const char* extension, char* out);
// installRoot "TarvoWin32\Tmp\" name ".All" of the open project.
std::string ProjectTempFolder();

void ProjectTempStateLoad(ProjectSettingsRecord& record);
void ProjectStateSave(ProjectSettingsRecord& record);
// Loads the field's state once per field (the marker state of the field's plans is
// loaded by its own owner).
void FieldStateLoad(FieldStateRecord& record);
void FieldStateSave(FieldStateRecord& record);

}  // namespace modulekit
