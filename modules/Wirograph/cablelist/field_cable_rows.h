// The cables of the current field's loaded cable file as the field's cable dialogs list
// them: one row per used cable number, the side panel of the current cable with its
// cores (shown through the cable data panel of cables/cable_data.h), and the choice of a
// core.
#pragma once

#include <cstdint>
#include <string>

#include "cables/cable_rows.h"
#include "list_control.h"
#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

struct FieldCableListState {
  int16_t rowMap[modulekit::kCableIndexRead] = {};  // the list row of each cable index, -1 none
  int32_t chosenCore = -1;               // 0-based, -1 none
};
FieldCableListState& FieldCableList();

// Panel kinds: 2 the core panel of this list; 1 and 3 the panel of the calling dialog,
// which `clearPanel` empties when the list stays empty.
void FieldCableListFill(HWND list, ListControlDesc* record, HWND panel, int32_t kind, void (*clearPanel)(HWND));
void FieldCableCorePanelShow(HWND panel);
void FieldCableCoreListFill(HWND panel);
void FieldCableCoreSelect(HWND panel, int32_t row);
void FieldCableCoreAccept(HWND window);

}  // namespace circuit
