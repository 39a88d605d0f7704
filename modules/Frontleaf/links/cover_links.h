// The links of the current field's cover page, held for the page while the module runs:
// loaded at the start from the project database, emptied at the end.
#pragma once

#include <cstdint>

// While the project's link data are enabled: the links of plan type `planType` whose
// point lies in `field` replace the list (a query error keeps the list as it was).
void CoverLinksLoad(const char* planType, int32_t field);
// Empties the list and closes the link information window when it is open.
void CoverLinksRelease();
