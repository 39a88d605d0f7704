// What the drawing settings dialog hands the layer editing: its window and layer list
// while it is open, the commands and list notifications of its layer controls, and the
// name commit of its OK with the duplicate question's Cancel.
#pragma once

#include <cstdint>

#include "layer_lists.h"
#include "win32.h"

namespace drawcmd {
void LayerEditingAttach(HWND dialog, LayerListWindow* list);
void LayerEditingDetach();
// The name field committed for the OK button: 2 when the user cancelled.
int32_t LayerNameCommitFromOk();
// true when the command was one of the layer controls.
bool LayerEditingCommand(HWND dialog, int id, int code);
void LayerEditingNotify(HWND dialog, const NMHDR* notice);
}  // namespace drawcmd
