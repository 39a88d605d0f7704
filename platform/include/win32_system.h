// Memory (Global*/Local*), time, users, threads and synchronisation, modules (LoadLibraryA and its kin).
#pragma once

#include "win32_base.h"
