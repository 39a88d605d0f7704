// The device data dialog and the two windows a device dialog can open beside itself: the
// box terminal list (the device's connection records and where they are placed) and the
// symbol list window.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"

struct ListControlDesc;

namespace modulelib {

// Where the device dialog and its companion windows stand, and whether the companions
// come back with the next device dialog of the module.
struct DeviceDialogWindows {
  HWND dialog = nullptr;
  RECT dialogRect{};
  HWND boxList = nullptr;
  HWND symbolList = nullptr;
  int32_t boxListHeight = 0;
  int32_t symbolListOpenedHere = 0;  // the user opened it during this dialog
  int32_t reopenSymbolList = 0;
  int32_t reopenBoxList = 0;
  int32_t outcome = 0;               // 3 after OK, 2 after the confirmed store
};
DeviceDialogWindows& DeviceWindows();

// The symbol list window's procedure is the module's; without one the window is not
// opened.
void SymbolListWindowProcSet(DLGPROC procedure);
// The module's example hook of the device data dialog; a module without an example
// window leaves it unset.
typedef void (*DeviceExampleHookProc)();
void DeviceExampleHookSet(DeviceExampleHookProc hook);

// The description history buttons of the device dialogs (2071 adds the description of
// combo box 10409 to the "AparatNames" history, 2072 removes it): false for another id.
bool DeviceNamingHistoryCommand(HWND dialog, int id);
// The commands every device dialog answers alike: the two label options (10405, 10413),
// the device state (10410), the name history (2071, 2072) and the manufacturer's sheet
// (4103); false for another id.
bool DeviceDialogCommonCommand(HWND dialog, int id, int code);
INT_PTR CALLBACK DeviceDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BoxTerminalListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The five cells of connection record `index` of the current device: terminal name
// (with its part sign), label, extra text, "(%2i): " of its terminal entry and the
// entry's page and grid reference.
void BoxTerminalRowTexts(int32_t index, std::string cells[5]);
// Fills the list with one row per connection record; with an owner and a flag of 0 or
// above the owner's OK button is disabled.
void FillBoxTerminalList(HWND owner, HWND list, ListControlDesc* record, int32_t flag);
ListControlDesc& BoxTerminalListRecord();
void OpenBoxTerminalListWindow(HWND dialog);
void OpenSymbolListWindow(HWND dialog);
void CloseBoxTerminalListWindow();
void CloseSymbolListWindow();
// The box terminal list beside the device dialog: its left edge overlapping the dialog's
// right edge by `overlap`; when it would pass the screen's right edge the dialog moves
// left first. Returns how far the dialog moved (0 or negative).
int32_t BoxListPlace(const RECT& dialog, int32_t width, int32_t overlap, int32_t screenRight, RECT* list);
// The refresh of the box terminal list after the device was reloaded.
void BoxTerminalListRefresh();
// The companion switches remembered when the device dialog closes.
void DeviceWindowsRemember(int32_t hasConnections);

}  // namespace modulelib
