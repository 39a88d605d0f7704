// The wire lists' settings of the fitting plans (section "PotencialList" of the module
// settings ini with its text and line sections): the connection list's layout, the
// rows left out of the lists and the dBASE wire list's file and table.
#pragma once

#include "fittingplans/fitting_plans.h"

namespace fittingplans {

// The values last read from the ini.
WireListSettings& ReadWireListSettings();

// Reads again at the next load (a new run of the module).
void WireListSettingsForget();

}  // namespace fittingplans
