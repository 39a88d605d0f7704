// The terminal strip settings dialog "WeidMullerSetupBox" of the strip editor: the
// accessories of the field's terminal types, each maker's rail kind with its rail and end
// bracket, and the six options of each strip of the place with their scope; the makers'
// rail choice records read when the editor starts and written when it ends.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

namespace terminalcatalogue {

constexpr int32_t kStripOptionBlock = 374;
constexpr int32_t kAllStrips = 255;

// Runs the dialog for the editor `owner`: on OK the changed option block goes to the
// place's settings record (its changed byte 2) and the changed assignments to the makers'
// files; nothing on cancel.
void StripSettingsOpen(HWND owner);
// 1 while the dialog runs (the editor leaves its timers alone meanwhile).
int32_t StripSettingsIsOpen();
INT_PTR CALLBACK StripSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Makes the maker of terminal type `type` (30 or above: maker 1) current; on a change or
// with `force` the rail kind is kept for the maker left and the rail combo set up.
void SettingsMakerSwitch(HWND dialog, int32_t type, int32_t force);
// The scope, the strip combo and the six check boxes of the strip shown.
void StripFlagsShow(HWND dialog);
// The current catalogue unit from the current maker (none for maker 0 or less).
void CurrentMakerUnitSelect();
// 1 when every maker's rail choice record was read; 0 when one could not be (that maker
// starts from the new record, the others are still read).
int32_t RailChoiceRecordsRead();
// Writes the changed rail choice records (a missing maker file made): 1 when one could
// not be written (it stays changed; the first such maker file's name in `failedFile`),
// else 0.
int32_t RailChoiceRecordsWrite(std::string* failedFile = nullptr);

// The state file of a maker (1..7) opened or made: its unit, recorded in the maker table
// and in every terminal type of the maker; -1 when it cannot be.
int32_t MakerTerminalFileOpen(int32_t maker);

}  // namespace terminalcatalogue
