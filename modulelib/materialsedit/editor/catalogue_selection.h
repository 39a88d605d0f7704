// The picks of a list item's device type, device data and terminal type in the catalogue
// picker's selection dialogs: the library is loaded by path for each pick, bound with
// the two shared records, its entry called and the library freed again.
#pragma once

#include <cstdint>

#include "win32.h"

namespace materialsedit {

// Each gives 1 when the pick succeeded and the element number the caller relies on came
// back above 0, else 0 (a missing library or entry shows the module's message 11).
// typeText 37 bytes, the data texts 21 bytes each; manufacturer 24 characters or null.
int32_t CatalogueDeviceTypeSelect(HWND owner, int32_t* typeNumber, int32_t* dataNumber, char* typeText, char* textB,
                                  char* textC, char* textD, char* manufacturer);
int32_t CatalogueDeviceDataSelect(HWND owner, int32_t typeNumber, int32_t* dataNumber, char* textB, char* textC,
                                  char* textD, char* manufacturer);
// typeText, dataText 21 bytes; manufacturer 24 characters, empty for a new item.
int32_t CatalogueTerminalTypeSelect(HWND owner, int32_t* numberA, int32_t* numberB, char* typeText, char* dataText,
                                    char* manufacturer);

}  // namespace materialsedit
