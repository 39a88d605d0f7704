// The two device list dialogs: the fitting view "KeszSzerModBox" (command 22025: the
// mounting places of the field and the devices fitted at the chosen one, from the
// place's placed-apparatus table) and the plan view "KeszTervModBox" (command 22024: the
// devices of a designation letter). Both edit the current device's name, state, flags,
// option and nominal data and store them into its apparatus record; the fitting view
// also into the place's placed-apparatus entry.
// The fitting view lists the places in "SetPlaceList" and the devices of the chosen
// place in "SetFitApList" (designation, maker, type, texts, state, cable-able mark and
// place on a rail or panel); the place's table is written back by OK and by Cancel
// alike. The plan view's list "DevicePlanList" edits the name and state in place.
#pragma once

#include <cstdint>

#include "pointfiles/point_records.h"
#include "list_control.h"
#include "win32.h"

namespace circuit {

void FitDeviceListCommand();
void DevicePlanListCommand();
INT_PTR CALLBACK FitDeviceDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK DevicePlanDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The edits of the fitting view taken over into the current device record and the
// current placed-apparatus entry; with `commit` the device is written (asked first with
// `ask` when the settings ask). Nothing without a current device and row. False when
// the write failed (told to the user): the edits stay, and the view stays on the row.
bool FitDeviceStore(HWND dialog, int32_t ask, int32_t commit);
// "KeszulekHozzafuzBox" over the current device with a full backup that Cancel gives
// back: 0 when it could not run, 2 when a type change of all such devices was asked
// (the caller's dialog is then cancelled), else the dialog's result.
int32_t DeviceAppendMaterialRun(HWND dialog, int32_t mode);
// Owner-draw of a row of "SetFitApList".
void FitDeviceRowPaint(const DRAWITEMSTRUCT* item);

// The row routines of the two lists.
void FitDeviceRowSelect(HWND dialog, int32_t row);
void FitDeviceRowClick(HWND dialog, int32_t column);
void FitDeviceRowLoad(HWND dialog);
void FitPlaceSelect(HWND dialog, int32_t row);
void DevicePlanRowSelect(HWND dialog, int32_t row);
void DevicePlanRowClick(HWND dialog, int32_t column);

// What the fitting view works on: the current place (1-based), the current row (-1
// none) with the copy of its entry taken when it was loaded, and whether a type change
// was asked for.
struct FitDeviceView {
  HWND dialog = nullptr;
  HWND places = nullptr;
  HWND devices = nullptr;
  HWND functions = nullptr;
  int32_t place = 1;
  int32_t row = -1;
  int32_t rows = 0;
  modulelib::PlaceAparatEntry entryCopy{};
  bool typeChangeAsked = false;
};
FitDeviceView& FitDevices();
ListControlDesc& FitDeviceListRecord();
ListControlDesc& FitPlaceListRecord();
ListControlDesc& DevicePlanListRecord();

}  // namespace circuit
