// Catpicker, the catalogue picker: the library through which the electrical modules let
// the user pick an item of the master data. A caller loads it by path, binds it with
// `SetTorzsMain` and then calls one selection entry.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "ell.h"
#include "tarvo_export.h"

// Checks and keeps the two shared records and loads the resource library CatpickerRc:
// 1 bound, 0 refused (the reason was shown).
extern "C" TARVO_EXPORT int32_t SetTorzsMain(ApplDllVezMu* host, Ell* ell);
