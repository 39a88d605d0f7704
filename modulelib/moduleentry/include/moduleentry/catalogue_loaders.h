// The deliverables a module borrows for a moment: the catalogue selection library
// (Catpicker) to pick a material, with its cost unit, manufacturer and properties, and
// the page print library (Leafprint) to print pages; each is loaded by path and freed
// right after use.
#pragma once

#include <cstdint>

#include "qualified_db.h"
#include "win32.h"

namespace modulelib {

constexpr int32_t kMaterialPropertiesSize = 270;
constexpr int32_t kCostUnitSize = 12;
// The qualified kind of the material databases.
constexpr int32_t kQualifiedMaterialKind = 8;

// The catalogue unit of the materials: the selected qualified material database (its
// entry in *entry), or the installation's own catalogue (unit 12, *entry null). 0 after
// the selection error was shown.
int MaterialUnit(const QualifiedDatabaseEntry** entry);

// The module's material properties buffer, filled by a selection that asks for it.
uint8_t* MaterialPropertyBuffer();

// Lets the user pick a material through the selection library's "SetAnyag", which takes
// the material values unchanged: the chosen subgroup and material numbers (in: the
// current material), the subgroup and material names (41 bytes), the code (15 bytes),
// the allowed sources and the caller's manufacturer database (the name of `manufacturer`).
// With the cost flag the 11-character quantity unit of the material's cost data goes into
// costUnit (12 bytes), with a property flag above 0 its properties into
// MaterialPropertyBuffer(); `manufacturer` (33 bytes) then names the selected qualified
// material database, or is cleared. 1 when a material was chosen.
int32_t SelectMaterialFromCatalogue(HWND owner, int32_t* subgroup, int32_t* material, char* subgroupName,
                                    char* materialName, char* code, char* costUnit, int32_t costFlag,
                                    ManufacturerReference* manufacturer, int32_t flags, int32_t propertyFlag);

// Prints the page in memory (mode 1) or exports it as DXF (mode 0) through the page
// print library, loaded anew for the call with the module's whole page context.
void PagePrintModuleRun(int32_t mode);
void PagePrintModuleRun0();
void PagePrintModuleRun1();
// The two page printing commands of a module: the page (0) or the print dialog (1).
void PagePrintStart(int32_t mode);

}  // namespace modulelib
