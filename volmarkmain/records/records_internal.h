// The units of records/ to each other: the system paths record's filling at the
// record's creation.
#pragma once

#include "records.h"
#include "stores/project_settings.h"

namespace volmark {

// The system paths record: defaults, then the main ini's folders.
void SystemPathsDefaults();
void SystemPathsFromIni();

// The last project's own ".Sta" file over the record, and for a project that is not
// written the copy of its temporary folder over that.
void ProjectOwnSettingsLoad(modulekit::ProjectSettingsRecord& record);
void ProjectTempStateLoad(modulekit::ProjectSettingsRecord& record);

}  // namespace volmark
