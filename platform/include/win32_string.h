// Strings: lstr*, wsprintfA, CharUpper/Lower, IsCharAlpha, MultiByteToWideChar/WideCharToMultiByte.
#pragma once

#include "win32_base.h"
