// The title block's page variables of the current page, and the module-common drawing
// of the title block over a page.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

// Page number and count, field, place designation and text, the latest revision mark
// and the field group texts, for the title block fields that show them.
void FillStampVariables();
// The group text and description of the field's group; both stay empty while the field
// groups are not loaded.
void LoadFieldGroupTexts(int fieldIndex);
// The title block drawn over the page through the graphic base's record drawing.
void ModuleStampFieldsDraw(HDC dc);

}  // namespace modulelib
