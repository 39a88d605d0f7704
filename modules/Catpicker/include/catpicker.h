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

// Lets the user pick a material ("egyébanyag") of a material catalogue. subgroup and
// material (may be null): out the chosen numbers, -1 when nothing was taken; material in:
// the caller's current material. subgroupName, materialName: 41 bytes; code: 15 bytes.
// flags: the allowed sources; manufacturerName: the caller's manufacturer database (may
// be null); property: 0 none, 1-4 the property type the material must have. 1 taken.
extern "C" TARVO_EXPORT int32_t SetAnyag(HWND owner, int32_t* subgroup, int32_t* material, char* subgroupName,
                                         char* materialName, char* code, int32_t flags, char* manufacturerName,
                                         int32_t property);
