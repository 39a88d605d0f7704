// The terminal data of V9.10 projects for the modules that convert old terminal
// references to the terminal makers' qualified databases.
#pragma once

#include <cstdint>

#include "qualified_db.h"
#include "tarvo_export.h"

// flags 1 terminals, 2 accessories (terminals first, then accessories); 1 when found.
// Not found: both numbers 0 and both texts "<Ismeretlen>" (the buffers hold 21 bytes).
TARVO_EXPORT int32_t GetTerminalManufacturerFrom_V910(int32_t* type, int32_t* code, char* typeName, char* codeText,
                                                      ManufacturerReference* out, int32_t flags);
TARVO_EXPORT int32_t GetAccessoryManufacturerFrom_V910(int16_t* group, int16_t* type, int16_t* code, uint8_t maker,
                                                       ManufacturerReference* out);
// The project's codes of one maker in turn; both type and code -1 start again; 0 at the end.
TARVO_EXPORT int32_t GetTerminalFromProject(int32_t* type, int32_t* code, int32_t* newType, int32_t* newCode,
                                            uint8_t maker);
TARVO_EXPORT void GetTerminalManufacturerFrom_V910_Close(void);
// The maker count of a terminal database's header (0 without one); header kind 3 for
// "Manufacturer 1.00", 1 for the older single-maker header.
TARVO_EXPORT int32_t GetTerminalManufacturerNumber(int32_t unit, int32_t* headerKind);
