// Ini files: GetPrivateProfile*/WritePrivateProfile* with the Windows rules.
#pragma once

#include "win32_base.h"
