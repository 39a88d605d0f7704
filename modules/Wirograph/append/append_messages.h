// The page append's messages: texts of the module's string table with the stop icon.
#pragma once

#include <cstdint>

#include "win32.h"

void AppendMessage(HWND owner, int32_t id, const char* argument);
