// The materials of one mounting place in a dialog of their own ("Tomszelence_V_Box"):
// the place's list in the module's one buffer, its cabinets and other materials added,
// inserted, changed, moved, deleted and cleared, their status and quantity set.
#pragma once

#include <cstdint>

#include "cableentry/field_material_list.h"
#include "win32.h"

struct ListControlDesc;

namespace cableentry {

constexpr int32_t kMaterialQuantityMost = 100000;

// The materials page's procedure: lParam the caption, or null for the template's.
INT_PTR CALLBACK MaterialsAtPlaceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The materials module's dialog procedure, the same handling.
INT_PTR CALLBACK MaterialsListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// What the caller shows of the place's list (its count on the place's row) brought up to
// the buffer: told once the list is read and again once it is written.
using PlaceMaterialsRefresh = void (*)(HWND owner);
// Place `place` (1-255) of the open field: its list read into the buffer, the dialog
// run over it, and on OK with a change the list written back; `refresh` (may be null)
// after the read and after the write. 1 when it was written. A field not open beeps;
// then a place of 0 (none to open) stops without a word.
int PlaceMaterialsEdit(HWND owner, int32_t place, PlaceMaterialsRefresh refresh);

// The cabinet pick of the add, insert and change commands: non-zero when a cabinet symbol
// was picked, its number and its name (41 bytes) given back: the catalogue picker's, unless
// a test puts its own here.
using CabinetSymbolPick = int32_t (*)(HWND owner, int32_t* number, char* name);
// `pick` in the place of the cabinet pick (null: the build's own); the one before it.
CabinetSymbolPick CabinetSymbolPickSet(CabinetSymbolPick pick);

// The list of the place's materials, whose default widths the cable entry dialog puts
// back.
ListControlDesc& PlaceMaterialsListRecord();

// The status texts of the combos, in their order 0-4 ("Új....", "Meglévő......." ...).
const char* MaterialStatusText(int status);
// A quantity as the dialog shows it: "%.2f", a blank and the unit.
void MaterialQuantityText(double quantity, const char* unit, char* out, size_t size);
// The text of an entry's source, "?" for one unknown.
const char* MaterialSourceText(uint8_t source);

}  // namespace cableentry
