// The drawing layer of the terminal name texts ("Sorkapocs nevek..."): found, created,
// or taken instead of a missing layer, and its mode choice. The two drawing aids of the
// name text dialogs, the position picker and its trackbars, come with the raster's
// connection names, which draw them too.
#pragma once

#include <cstdint>

#include "raster/connections/position_trackbars.h"
#include "win32.h"

int32_t FindTerminalNamesLayer(int32_t* layer);
void EnsureTerminalNamesLayer(int32_t* layer);
void TerminalNameLayerCheck(int32_t* layer);
void FillLayerModeCombo(HWND dialog, int32_t layer);
