// The binding of the picker to its caller: the record checks, the resource library and
// the texts kept for the dialogs.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "frame/ell.h"

namespace catpicker {

// Checks and keeps the two records, loads CatpickerRc and fills the texts: 1 bound, 0
// refused with the reason shown.
int32_t Bind(ApplDllVezMu* host, modulekit::Ell* ell);
// Registers the module resources the caller had and frees CatpickerRc, once per load.
void ResourcesRelease();

}  // namespace catpicker
