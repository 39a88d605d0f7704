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

// Lets the user pick the nominal data of a device that has its catalogue type. folder:
// the device catalogue's folder (used without a manufacturer); manufacturer: the
// manufacturer catalogue of the type, empty for the folder's; nominal: in the current
// row, out the chosen one; value1-3: 21 bytes each; name: 63 bytes (the row's values
// joined by tabs). Non-zero when the user confirmed; the outputs stay as they were
// otherwise.
extern "C" TARVO_EXPORT int32_t KeszulekAdatKivalaszt(HWND owner, const char* folder, const char* manufacturer,
                                                      int32_t type, int32_t* nominal, char* value1, char* value2,
                                                      char* value3, char* name);
