// The cable type of the current cable chosen from the cable catalogue through the
// catalogue selection library, loaded by path for each choice: type, construction, core
// count and names, manufacturer database and optical codes go into the cable buffer.
#pragma once

#include <cstdint>

#include "win32.h"

namespace circuit {

// 1 when a type was chosen and stored, else 0 (the buffer unchanged).
int32_t CableTypeSelect(HWND owner);
// The material of one fibre part (0, 1) of an optical cable end (0 A, 1 B) picked from
// the materials catalogue, its two texts shown in the two controls; 1 when chosen.
int32_t OpticalEndMaterialSelect(HWND owner, int32_t end, int32_t part, HWND text1, HWND text2);
// Set once a chosen type was optical, for the rest of the module run.
bool& OpticalCableChosen();

}  // namespace circuit
