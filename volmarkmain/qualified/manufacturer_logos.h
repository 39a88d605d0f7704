// The logos of the manufacturer databases kept beside the qualified database table,
// the size a logo is drawn at, and the data sheet read of an open database.
#pragma once

#include <cstdint>

#include "win32.h"

namespace volmark {

// Drawn at most 104 wide; a logo of 105 pixels or more in height gets a strip of 18.
void LogoDrawSize(int32_t logoWidth, int32_t logoHeight, int32_t* width, int32_t* height);
// Takes the bitmap into the slot (kind - 3, 0-47), deleting the one it held.
void ManufacturerLogoSet(int32_t kindIndex, int32_t slot, HBITMAP logo);
void ManufacturerLogosFree();
// Certification, mark and data sheet with its texts restored; 0, or 1 after the report.
int32_t DataSheetFromUnit(HWND window, int32_t unit, char* mark, uint8_t* sheet);

}  // namespace volmark
