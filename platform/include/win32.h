// The Win32 subset that system code is written against: include this one header.
#pragma once

#include "win32_base.h"
#include "win32_commctrl.h"
#include "win32_crt.h"
#include "win32_file.h"
#include "win32_gdi.h"
#include "win32_ini.h"
#include "win32_registry.h"
#include "win32_string.h"
#include "win32_system.h"
#include "win32_user.h"
