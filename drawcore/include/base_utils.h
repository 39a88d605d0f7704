// Small services of the graphic base: numbers typed with a decimal comma, raw byte
// block tests, short name comparison, folder and file names shortened for titles and
// menus, and deletion of the current database element group.
#pragma once

#include <cstdint>

#include "win32.h"

TARVO_EXPORT double qv_atof(const char* text);
TARVO_EXPORT double qv_strtod(char* text, char** end);
TARVO_EXPORT int32_t IsDifferenceInThis(const void* a, const void* b, int32_t length);
TARVO_EXPORT int32_t IsOnlyZeroInData(const void* block, int32_t length);
TARVO_EXPORT void AbbreviatePath(char* out, int32_t limit, const char* folder, const char* name);
TARVO_EXPORT void DelNextDataBase(int32_t erase);
TARVO_EXPORT int32_t SameName32(HWND window, const char* a, const char* b, int32_t message);
