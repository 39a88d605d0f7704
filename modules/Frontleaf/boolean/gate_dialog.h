// The gate dialog "BooleanDialogBox": the modeless palette of the Boolean editor with a
// picture button per element kind, the loaded gate template, the wire command, the wire
// line attribute and the editor settings.
#pragma once

#include <cstdint>

#include "boolean/boolean_blocks.h"
#include "win32.h"

constexpr int32_t kGateTemplateOpenButton = 12041, kGateTemplateButton = 12042, kGateWireButton = 12050,
                  kGateLineSample = 12051, kGateSettingsButton = 1616;

INT_PTR CALLBACK BooleanGateDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Selects the kind of an element button and starts its insertion.
void GateKindSelect(int32_t kindId);
// The loaded gate template's blocks (all zero when none is loaded).
BooleanElementRecord& GateDialogTemplate();
