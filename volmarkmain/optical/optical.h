// What the other features of the shell ask of the optical cable data: the settings
// table that `Ell` points to.
#pragma once

struct OpticalSettings;

namespace volmark {

::OpticalSettings* OpticalSettingsTable();

}  // namespace volmark
