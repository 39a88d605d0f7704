// The device search of the circuit pages (commands 13038, 26001 and the Routewise
// requests that ask for it): a device of the field chosen by its designation letter and
// number, its data and placement shown, and one of its placed symbols or box connection
// parts shown on its page from the two companion windows under the dialog.
// The dialog is "KeszulekKeresesBox", its companions the symbol window
// "SzimbolKeresBox" and the box connection list "DobozKapocsKeresBox", whose Show and
// OK show the chosen part on its page.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace modulekit {
struct ApparatusRecord;
}  // namespace modulekit

// What the search keeps between its openings and while it runs.
struct DeviceSearchState {
  char letter[4] = "";        // the designation letter chosen last
  int32_t device = -1;        // the current device, -1 none
  int32_t entry = -1;         // its entry in the letter's number list
  // The device's symbols as the symbol window lists them: a state code (2 + index for a
  // placed symbol, 32001 + index for one that is not) and a text of up to 36 characters.
  std::vector<int32_t> symbolCodes;
  std::vector<std::string> symbolTexts;
  int32_t selectedSymbol = -1;
  int32_t selectedBoxPart = -1;
  std::vector<int32_t> boxRows;  // the box connection list's rows: the part of each
  // The part to show: kind 1 box part, 2 symbol, -1 none.
  int32_t requestKind = -1, requestPart = 0, requestSymbol = 0;
  HWND dialog = nullptr, symbolWindow = nullptr, boxWindow = nullptr;
  bool reopenSymbols = false, reopenBoxes = false;
  bool placementRed = false;
};
DeviceSearchState& DeviceSearch();

void DeviceSearchCommand();
// The device a request found, on which the search opens: its number (-1 none), its
// designation letter, and whether it has symbols and box parts, whose windows open with it.
struct DeviceSearchStart {
  int32_t device = -1;
  char letter[4] = "";
  bool symbols = false, boxes = false;
};
void DeviceSearchCommandOn(const DeviceSearchStart& start);
INT_PTR CALLBACK DeviceSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BoxConnectSearchDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SymbolWindowDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

void ToggleBoxConnectWindow(HWND parent);
void ToggleSymbolWindow(HWND parent);
void CloseBoxConnectWindow();
void CloseSymbolWindow();

void DeviceSearchRowSelected(HWND dialog, int32_t row);
void ShowSearchedDeviceData(HWND dialog);
void FillBoxConnectList(HWND window);
void FillSymbolWindow(HWND window);
// The symbol texts and state codes of the current device (the store's record).
void BuildDeviceSymbolTexts();

// Where the device is placed beyond the circuit pages, as the placement line shows it;
// red when it names a cover page, or a single-line page of a device with no part on a
// circuit page.
std::string DevicePlacementText(const modulekit::ApparatusRecord& record, bool placedOnCircuitPage, bool* red);
// The texts of box connection part `part` of the current device as its list row shows
// them: the terminal label, its second and third texts, the box, the position and the
// designation of where the box stands (the last three empty for a part in no box).
std::vector<std::string> BoxConnectRowTexts(int32_t part);
