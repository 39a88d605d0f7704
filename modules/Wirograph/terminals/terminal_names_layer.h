// The drawing layer of the terminal name texts ("Sorkapocs nevek..."): found, created,
// or taken instead of a missing layer; its mode choice; and the two drawing aids of the
// name text dialogs, the 3 x 3 position picker and its trackbars.
#pragma once

#include <cstdint>

#include "raster/connections/position_trackbars.h"
#include "win32.h"

int32_t FindTerminalNamesLayer(int32_t* layer);
void EnsureTerminalNamesLayer(int32_t* layer);
void TerminalNameLayerCheck(int32_t* layer);
void FillLayerModeCombo(HWND dialog, int32_t layer);
// The chosen position index 0-8 of the picker.
void DrawPositionPicker(HWND dialog, int32_t position);
PositionTrackbars& DialogPositionTrackbars();
void CreatePositionTrackbars(HWND dialog);
