// Material choice from the catalogue.
#include "frame/material_catalogue.h"

#include "frame/module_log.h"

// Stand-in until the catalogue choice is built: nothing is chosen, so the entry keeps
// what the user typed, and the system log says why the choice did not open.
int32_t SelectMaterialFromCatalogue(HWND, int32_t*, uint8_t*, int32_t, char*, char*, int32_t, int32_t) {
  ModuleSystemLog("Material catalogue choice not available", "the entry keeps the typed code");
  return 0;
}
