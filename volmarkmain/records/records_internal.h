// The units of records/ to each other: the system paths record's filling at the
// record's creation.
#pragma once

#include "records.h"

namespace volmark {

// The system paths record: defaults, then the main ini's folders.
void SystemPathsDefaults();
void SystemPathsFromIni();

}  // namespace volmark
