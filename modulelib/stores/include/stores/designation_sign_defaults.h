// The designation signs of the project settings record: the five prefix signs, the
// separators, the designation style and the connecting line with its offset.
#pragma once

#include "stores/project_settings.h"

namespace modulekit {

void DesignationSignDefaults(ProjectSettingsRecord& record);

}  // namespace modulekit
