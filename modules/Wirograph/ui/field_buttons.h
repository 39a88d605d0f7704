// The module toolbar's buttons that follow the open field and the project's potential
// numbering.
#pragma once

#include <cstdint>

// 1 while the project numbers potentials.
int32_t PotentialsOn();
// Greys the buttons that need an open field or potential numbering, as the field and the
// project settings are now.
void UpdateModuleToolbar();
