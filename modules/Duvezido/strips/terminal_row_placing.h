// The placement command of the terminal strip placement window's OK: the strip parts'
// drawings redrawn in place, moved or placed point by point as the placement mode says,
// each following the cursor as a rubber band until the user gives its point.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

// The window's rails taken into the table (every part's row count, the drawings placed
// on every page) and the look read: when the window opens and after the editor.
void TerminalRowTableFill(HWND dialog);
// The part chosen in the window's part list (-1 none).
int32_t& TerminalRowSelectedPart();
// The rail's list made current with its parts computed and its strip name.
void TerminalRowRailTake(int32_t rail);

void TerminalRowOkPressed(HWND dialog);
void TerminalRowRedraw();
void TerminalRowPlaceStart();
int32_t TerminalRowPlaceNext();
void TerminalRowPointStepAdd();
int32_t TerminalRowPointTaken();
int32_t TerminalRowPlaceEnd();
// With `undo` 0 the rubber band starts below the middle of the dialog's OK button.
void TerminalRowRubberStartSet(int32_t undo, HWND dialog);
// Whether placement mode `mode` has anything to do; OK enabled by it.
int32_t PlaceModeAvailable(int32_t mode);
void PlaceButtonEnable(HWND dialog);
// The selected part's text "-X1/2. -X1:1 <-> -X1:10" of the prompts and captions.
std::string TerminalRowPartText();
// Whether a placement runs.
bool TerminalRowPlacing();
// A row just placed: its old drawing is no longer to be given back nor taken off
// another page.
void TerminalRowPlaceFlagsClear();
