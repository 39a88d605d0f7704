// Placing logical terminals: the choice of what to place (type, strip and options, from
// the settings' presets or the selection dialog), the rubber band that previews it, the
// writing of one terminal cell or of the two cells of a two-cell terminal, the placing
// command 13024 with its step `SorkapocsEltarol`, and the removal of a terminal.
// Command 10040 places a terminal as 13024 does.
#pragma once

#include <cstdint>

#include "win32.h"
#include "wirograph.h"

// Option word bits of a placing choice.
constexpr int32_t kPlaceOptPlanSign = 1 << 0;
constexpr int32_t kPlaceOptHorizontal = 1 << 1;
constexpr int32_t kPlaceOptTwoCell = 1 << 9;
constexpr int32_t kPlaceOptTwoCellAvailable = 1 << 10;
constexpr int32_t kPlaceOptRight = 1 << 18;
constexpr int32_t kPlaceOptReversed = 1 << 19;
inline int32_t PlaceOptSignPosition(int32_t options) { return (options >> 2) & 7; }
inline int32_t PlaceOptState(int32_t options) { return (options >> 5) & 7; }

// The working placing values of command 13024.
struct TerminalPlacingValues {
  int32_t typeCode = 0, strip = 0, options = 0;
};
TerminalPlacingValues& WorkingPlacingValues();

int32_t TerminalSelectBeforePlace(int32_t* typeCode, int32_t* strip, int32_t* options, int32_t column, int32_t row);
void TerminalPlaceRubber(int32_t flags);
void TerminalPlacePreview();
// -1 refused (a beep), 2 written.
int32_t LogicalTerminalPlace(int32_t typeCode, int32_t strip, int32_t options, int32_t column, int32_t row);

int32_t StartTerminalPlacing();
// Whether a picked cell may take a new terminal.
bool TerminalPlacingCellAccepted(int32_t column, int32_t row);
void RemoveLogicalTerminal(int32_t column, int32_t row);

// Tests answer the selection dialogs through this hook (null: the terminal selection box
// "SorkapocsValasztBox").
using TerminalSelectDialogHook = int32_t (*)(HWND owner, int32_t* typeCode, int32_t* strip, int32_t* options);
TerminalSelectDialogHook& TerminalSelectDialog();

