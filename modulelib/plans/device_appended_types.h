// The appended catalogue types of a device and their dialog.
#pragma once

#include "win32.h"

void AppendTypesBox(HWND dialog);
