// Picking a material from the material catalogue (or a manufacturer's database) for
// the dialogs of the modules.
#pragma once

#include <cstdint>

#include "win32.h"

// Lets the user pick a material: non-zero when one was chosen; then `element` holds its
// element number, `code` (15 bytes) and `name` (41 bytes) its texts and `reference` (33
// bytes, the manufacturer name on entry) the manufacturer database it came from.
int32_t SelectMaterialFromCatalogue(HWND owner, int32_t* element, uint8_t* reference, int32_t flag, char* code,
                                    char* name, int32_t listKind, int32_t option);
