// The box device dialog "DobozMegadBox": the device a new box (or a box without device
// being edited) stands for and the terminals of it that go on the box, or no device at
// all; and the terminal list machinery it shares with the terminal choice and the
// exchange dialogs of the terminal commands.
// Its button 1625 opens the device functions dialog (on the device editing state's copy
// of the current apparatus); the terminal choice is "DobozKapocsBox" and the exchange
// "DobozKapocsCsereBox".
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

namespace modulekit {
struct ApparatusStore;
}  // namespace modulekit

struct ListControlDesc;

// The working display options prepared, the dialog run; its result (0 Cancel). The
// working box's dialog state tells what follows: 2 no device, 3 the chosen device.
int32_t BoxDeviceDataDialog();
extern "C" TARVO_EXPORT INT_PTR CALLBACK DobozKeszulekMegadDlg(HWND dialog, UINT message, WPARAM wParam,
                                                                LPARAM lParam);

// "CTRLMode" of "BoxConnectCTRL": a click toggles a terminal's placement mark.
int32_t& BoxConnectMode();
void LoadBoxConnectMode();
void SaveBoxConnectMode();

// The terminal list of a box dialog: its rows are terminal indices.
void BoxTerminalListRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t exchangeRow);
void BoxTerminalListSelect(HWND dialog, int32_t row);
void BoxTerminalListDeselect(HWND dialog);
void BoxTerminalMarksClear(HWND dialog);
void BoxTerminalListMenu(HWND dialog);
void BoxTerminalSelectionMark(HWND list);
void BoxConnectModeToggle(HWND dialog, HWND list, int32_t checkId);
void BoxTerminalOkEnable(HWND dialog);
void BoxDeviceListSelect(HWND dialog, int32_t row);

// The selection mode's rules on one list, without a window: the clicked row toggles
// (mode on) and every other selected row on no box is marked. Returns whether any row
// carries a mark afterwards.
bool BoxTerminalMarkToggle(const bool* selected, int32_t rows, int32_t clicked);

// The moved box of a box part move while the dialog names its target: the dialog's OK
// marks the target terminals that take over the box's and checks there are enough.
struct BoxMoveSourceRef {
  const struct modulekit::ApparatusStore* source = nullptr;
  int32_t box = -1;
};
BoxMoveSourceRef& BoxMoveSource();

// The exchange dialog for terminal `picked` of the working device: the chosen terminal,
// or -1 when cancelled or nothing was chosen.
int32_t BoxTerminalExchangeDialog(int32_t picked);
