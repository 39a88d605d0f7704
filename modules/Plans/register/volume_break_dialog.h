// The volume break dialog "SetRegistryBreakBox": the register as a list with its volume
// headings where breaks fall, on which manual breaks are inserted before a field, a plan
// kind group of a field or a plan, and deleted again.
#pragma once

#include <cstdint>

#include "win32.h"

// The break list copied, the dialog shown, the copy put back when it returns 0.
INT_PTR VolumeBreakDialog(HWND owner);
INT_PTR CALLBACK VolumeBreakDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The row codes of the list (the item values the register list gives its rows).
constexpr int32_t kBreakRowTitle = -4096;
constexpr int32_t kBreakRowFirstVolume = -2048;
constexpr int32_t kBreakRowAutomatic = -2049;
constexpr int32_t kBreakRowManual = -2050;   // minus the break's index
constexpr int32_t kBreakRowKind = -1024;     // minus the plan kind

// The break a row of the given code gives, looking downwards from `row` over `codes`:
// true with the break, false for a row that takes none.
struct BreakAt {
  int32_t field, type, sequence;
};
bool VolumeBreakOfRow(const int32_t* codes, int32_t count, int32_t row, BreakAt* out);
// The break change on a row: a manual break heading is deleted (when deleting is
// allowed), any other row that takes a break gets one (when inserting is allowed).
// 1 changed, 0 refused (a beep).
int VolumeBreakChange(const int32_t* codes, int32_t count, int32_t row, bool insert, bool remove);

void VolumeBreakToggle(HWND dialog, HWND list, bool insert, bool remove);
void VolumeBreaksClearAll(HWND dialog);
void VolumeBreakPopupMenu(HWND dialog);
void VolumeBreakStatusShow(HWND dialog);
void VolumeBreakDlgLayout(HWND dialog);
