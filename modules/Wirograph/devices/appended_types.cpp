// The appended types of the device being edited, over the module library's type tables.
#include "devices/appended_types.h"

#include <cstring>

#include "devices/append_types_dialog.h"
#include "devices/device_edit_state.h"
#include "devices/device_type_select.h"
#include "devices/type_change_check.h"
#include "parts/device_palette.h"
#include "plans/device_appended_types.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

int32_t AppendedDesignationUsed(const char* text) { return PartSignInUse(text, -1) ? 1 : 0; }

namespace {

bool CurrentTypeInUse() {
  const AppendedTypesState& a = AppendedTypes();
  return a.current >= 0 && a.current < AppendedTypeCount(Apparatus().record);
}

// What each of the three changes the device: its part move is offered again only after
// the device is stored.
void AppendedTypeEdited(HWND owner) {
  circuit::DeviceEdit().partMoveAllowed = false;
  FillAppendTypesList(owner, AppendedTypes().current);
}

}  // namespace

void SetAppendedTypeFromCatalogue(HWND owner) {
  if (!CurrentTypeInUse()) {
    MessageBeep(MB_OK);
    return;
  }
  if (AppendedTypeFromCatalogue(owner) != 0) return;
  // The type's parts took the places of the old ones: record and both segments go back
  // to the field, the parts in their new order.
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  e.recordChanged = e.symbolsChanged = e.terminalsChanged = e.partsRearranged = true;
  AppendedTypeEdited(owner);
}

void ChooseAppendedTypeNominalData(HWND owner) {
  if (AppendedTypes().current > kApparatusGroups - 1) {
    MessageBeep(MB_OK);
    return;
  }
  if (AppendedTypeNominalChoose(owner) != 0) return;
  circuit::DeviceEdit().recordChanged = true;
  AppendedTypeEdited(owner);
}

void RenameAppendedTypeDesignation(HWND owner) {
  if (!CurrentTypeInUse()) {
    MessageBeep(MB_OK);
    return;
  }
  if (EditPartSignBox(owner) != 1) return;
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  e.recordChanged = e.partsRearranged = true;
  // The palette's names carry the designation: shown again from its first row.
  DeviceSymbolGrid().firstRow = 0;
  AppendedTypeEdited(owner);
  PaletteRefresh(owner);
  SetDeviceListScrollPos();
}
