// The new type of a cable type change picked in the catalogue selection library, loaded
// by path for the one choice and freed afterwards.
#pragma once

#include <cstdint>

#include "catpicker.h"
#include "optical_data.h"
#include "qualified_db.h"
#include "win32.h"

namespace circuit {

// Mode 32 or 1056, plus 2 for the project's own selection. The presets go in, the choice
// comes out: 1 when a type was chosen (every output filled), else 0 with the outputs as
// they were; a missing library or entry point is told with message 11.
int32_t CallCatalogueSelect(HWND owner, int32_t mode, ManufacturerReference* manufacturer, int32_t* typeId,
                            int32_t* constructionId, int32_t* cores, char* typeText, char* constructionText,
                            char* coreNames);
// The new device type of a device type change: mode 32, or 34 with the project's own
// selection; the manufacturer, type id and nominal id go in as the From type's and come
// out as the chosen ones (as they were when nothing was chosen). 1 chosen, else 0.
int32_t CallCatalogueDeviceSelect(HWND owner, int32_t mode, ManufacturerReference* manufacturer, int32_t* typeId,
                                  int32_t* nominalId, const TypeChangeCriteria& condition);
// The optical data of the last chosen type, and whether it is an optical cable.
const CableOpticalRecord& CatalogueChosenOptical();
bool CatalogueChosenIsOptical();

}  // namespace circuit
