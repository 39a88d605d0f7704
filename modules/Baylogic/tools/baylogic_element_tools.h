// The station-bus module's element attribute tool windows: the modeless window that the
// graphic base's reports of an element under the cursor or of a selected element open
// beside the cursor (page title texts, communication wires, symbols and tables, terminal
// rows, communication devices), the two windows a communication device's button row
// opens (its functions, its logical nodes), and the application hook that routes the
// base's reports to them and to the communication devices' commands.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "list_control.h"
#include "win32.h"

// The display modes of the attribute window.
constexpr int32_t kToolModePageTitle = 5;
constexpr int32_t kToolModeTerminalRow = 199;
constexpr int32_t kToolModeCommunicationDevice = 202;
constexpr int32_t kToolModeCommunicationWire = 203;
constexpr int32_t kToolModeSymbol = 248;

// The row bits that name the window a button row opens.
constexpr int32_t kRowOpensFunctions = 0x10000000;
constexpr int32_t kRowOpensLogicalNodes = 0x20000000;

// The base's reports: 6 a double click (the element's own dialog), 7 a selection command
// (the communication device's), 9 and 10 the tool window (with the screen refreshed when
// it closes, or taking over the selection), 11 the log viewer's error tooltip.
int32_t BaylogicApplicationHook(int32_t operation, intptr_t first, intptr_t second, intptr_t third);

// The window's mode for an element of record kind `kind` whose record the base has made
// current (graphic type, group name); 0 when the window shows nothing of it.
int32_t ElementToolMode(uint8_t kind);
// Opens the attribute window for the current element: `refreshOnClose` 1 for the base's
// hover report (operation 9), 0 for a selected element (operation 10). 1 when opened.
int32_t ElementToolWindowShow(uint8_t kind, int32_t refreshOnClose);

// One row of the attribute list.
struct AttributeRow {
  std::string label;
  std::string value;
  int32_t flags = 0;
};
// The rows of a communication device (mode 202) or a communication wire (mode 203) for
// the current element, without the layer row; the device's data are loaded into the
// module's apparatus record and function table on the way.
std::vector<AttributeRow> CommunicationAttributeRows(int32_t mode);
// The title of the attribute window for the mode and the element's graphic type.
std::string ElementToolTitle(int32_t mode, int32_t graphicType, const char* groupName);
// Fills the attribute list for the window's current mode.
void AttributeListFill(HWND list, ListControlDesc* record);

// What a row of the attribute list does when it is chosen: `x` the cursor's distance from
// the row's left edge, -1 for a double click. Opens the row's window, or closes the open
// one.
void AttributeRowChosen(HWND dialog, int32_t row, int32_t x);
// The open sub-window (functions or logical nodes), or null.
HWND ElementToolSubWindow();

INT_PTR CALLBACK AttributsTools(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK FunctionWiew(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK KommuniklNodeWiew(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
