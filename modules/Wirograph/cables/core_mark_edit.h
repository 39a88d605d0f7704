// The core mark command 10110 and the core mark dialog "KabelModositBox": a picked core
// mark gets its cable (by number or from the cable number list), its core, its sign
// letter, its text direction and its core-sign flag; storing writes the cell, the
// cable's index entry (its ends and sign) and the core record that remembers where the
// core is drawn. The values are kept between picks, so that the next mark on the same
// connection proposes the same cable.
#pragma once

#include <cstdint>

#include "cables/core_marks.h"
#include "win32.h"

namespace circuit {

struct CoreMarkEditState {
  int32_t column = 0, row = 0;     // the mark's cell
  CoreMarkEnds ends;               // ordered by the places' order
  int32_t wireColumn[2] = {}, wireRow[2] = {};  // the two wire points as found
  int32_t wirePlace[2] = {}, wirePosition[2] = {};
  CoreMarkCell previous, chosen;
  int32_t displayBase = 0;
  bool cableValid = false;
  int32_t highestCore = modulekit::kCableCoresMaximum;
  int32_t coreSign = 0;            // "CoreSign" of "CableWireSort"
  // The last stored mark and the sign of the last picked one.
  int32_t lastCable = 0;
  CoreMarkEnds lastEnds;
  int32_t lastPickedSign = 0;
};
CoreMarkEditState& CoreMarkEditing();

// The state for a picked core mark: the cell read, the ends found along its wire, the
// cable file of its field loaded and the last stored cable proposed.
void CoreMarkEditBegin(int32_t column, int32_t row);
// The cable of a typed display number taken into the state (0 for none); false with a
// beep when the number is out of range or no sign is left for a new cable.
bool CoreMarkCableTake(int32_t displayNumber);
// The chosen values stored into the cell, the cable's index entry and its core records.
void CoreMarkStoreChosen();

// 1 when the cell is no core mark (with a beep), 0 when the dialog was cancelled, else
// the dialog result.
int32_t CoreMarkEdit(int32_t column, int32_t row, int32_t highlight);
void CoreMarkCommand();
int32_t CoreMarkPointStep();
INT_PTR CALLBACK CoreMarkDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CoreMarkDlgFill(HWND dialog);
void CoreMarkCableSelect(int32_t displayNumber, HWND dialog);

}  // namespace circuit
