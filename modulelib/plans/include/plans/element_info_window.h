// The element information tool window of the modules: for a selected catalogue symbol
// group, place or cabinet group, terminal row group or single-line text, the modeless
// "ElemToolDlg" beside the cursor with the element's attribute rows (its kind, symbol,
// manufacturer, view, colour and layer) and its reference data; and the designation
// callback that routes the graphic base's selection events to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "list_control.h"
#include "win32.h"

namespace modulelib {

// Graphic types of the groups and texts the window knows.
constexpr int32_t kElemToolCircuitSymbols = 200000;
constexpr int32_t kElemToolCatalogueSymbols = 640000;
constexpr int32_t kElemToolPlaceGroup = 240000;
constexpr int32_t kElemToolPlaceKindGroup = 250000;
constexpr int32_t kElemToolCabinetGroup = 260000;
constexpr int32_t kElemToolCabinetKindGroup = 270000;
constexpr int32_t kElemToolSingleLineText = 10001;
constexpr int32_t kElemToolGuardedGroup = 642000;
// The record kind the window opens for a terminal row group.
constexpr int32_t kElemToolTerminalRow = 199;

// What the window shows of an element; read from the work area by ElemToolElementRead.
struct ElemToolElement {
  int32_t recordKind = 0;       // 5 text, 248 group, 199 terminal row group
  int32_t graphicType = 0;
  int32_t symbolKind = 0;       // 4 circuit, 5 single-line, 6 place, 7 cabinet
  int32_t number = 0;
  uint8_t view = 0;             // cabinet view byte: view number + 1
  uint8_t colourOverride = 0;
  int32_t colourIndex = 0;
  std::string name;             // the group's selection name
  std::string manufacturer;     // name of the "Manufacturer" block's reference, or empty
  int32_t rowNumbers[2] = {};   // terminal row group: its rail and strip part
  std::string rowText;          // terminal row group: the word after the part number
  int32_t layer = 0;
  std::string layerName;
};

struct ElemToolRow {
  std::string label;
  std::string value;
};

struct ElemToolOpenState {
  int32_t recordKind = 0;
  int32_t graphicType = 0;
  int32_t refresh = 0;
  int32_t resetSelection = 0;
};
ElemToolOpenState& ElemToolOpened();

// The rows of the attribute list, the layer row last.
std::vector<ElemToolRow> ElemToolRows(const ElemToolElement& element);
// The row that names the element's layer by its name.
ElemToolRow ElemToolLayerRow(const ElemToolElement& element);
// The graphic base's caption of an element's kind ("Típus" when the base has none).
std::string ElemToolKindCaption();
// The label of the layer row that ends every element tool window.
std::string ElemToolLayerCaption();
// The number and name rows of a symbol.
void ElemToolSymbolRows(const ElemToolElement& element, std::vector<ElemToolRow>& rows);
// The window's title for the element; empty when it has none of its own.
std::string ElemToolTitle(const ElemToolElement& element);
// The element of the work area as the selection left it.
ElemToolElement ElemToolElementRead(int32_t recordKind);
void ElemToolListFill(HWND list, ListControlDesc* record);
// A module's own fill of the upper list in place of the library's (null: the library's),
// set while the module runs.
using ElemToolListFillProc = void (*)(HWND list, ListControlDesc* record);
void ElemToolListFillSet(ElemToolListFillProc fill);
// The attribute rows of the work area's text appended to the list.
void ElemToolTextAttributeRows(HWND list, ListControlDesc* record);

// 1 when the selection command is refused (a beep): command 1101 or 8008 on exactly one
// selected group of graphic type 642000.
int32_t ElemToolGuard(int32_t command, int32_t count);
// 1 when the window opened for the element of that record kind.
int32_t ElemToolOpen(int32_t recordKind, int32_t refresh);
INT_PTR CALLBACK ModuleElemToolDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The tool callback a module puts into the host's application hook while it runs: 7
// the guard (`value` points to the command, `count` selected), 9 and 10 the window of
// record kind `kind` (with and without refresh on close), 11 the log viewer's error
// tooltip of the current page; others 0.
int32_t DesignationCallback(int32_t operation, intptr_t kind, intptr_t value, intptr_t count);
// The reference list's row of a single-line group's mirror axes (the group whose header
// was read last): which axes mirror it, or none.
void AddAxisFlagsRow(HWND list, ListControlDesc* record);

}  // namespace modulelib
