// The attribute lists of the element tool windows: the rows of the main list for every
// element kind (drawing records, wires of a wire type, page connectors, cable marks,
// terminals, symbol parts, devices, wire runs, potentials), the second lists of the
// logical elements, and the lists of the sub-windows (the cores of a cable, the
// terminals of a box device) with the symbol data the device symbol window draws from.
// The fillers only read; what they leave for the sub-windows is `ToolListState()`.
// The fillers are split by kind: the shared rows and texts with the state for the
// sub-windows (attribute_rows.cpp), the main list by element kind with the second lists
// of traced points and raster position (attribute_element_list.cpp), the page connector
// rows with the target a cell stores (attribute_page_connector.cpp), the cable and
// field cable mark rows with the optical rows and a traced wire's summary row
// (attribute_cable_rows.cpp), the core lists, also of a field connection cable read
// from the field connection cable file (attribute_cable_cores.cpp), the box terminal
// list and the device symbol window's symbol data (attribute_box_terminals.cpp), and
// the terminal rows with the outline of a mounting place area
// (attribute_terminal_list.cpp).
#pragma once

#include <cstdint>
#include <string>

// The graphic base's attribute list fillers, which share this header's name: a file of
// this folder that asks for them by that name finds them through this header.
#include <attribute_lists.h>

#include "win32.h"
#include "raster/wires/raster_trace.h"
#include "raster/wires/symbol_shapes.h"

struct ListControlDesc;

// The look bits of a row's item data, as the graphic base's row painter reads them.
constexpr int32_t kRowRuleAbove = 0x1;
constexpr int32_t kRowRuleBelow = 0x2;
constexpr int32_t kRowValueRed = 0x1000;
constexpr int32_t kRowValueBlue = 0x2000;
constexpr int32_t kRowCheck = 0x4000;
constexpr int32_t kRowChecked = 0x8000;
constexpr int32_t kRowButton = 0x10000;
constexpr int32_t kRowWhite = 0x40000;
constexpr int32_t kRowGrey = 0x80000;
// The row of a cable's core count: its button opens the core window.
constexpr int32_t kRowCoreButton = 0x10010001;

// Texts of the rows. The electrical shell's text n, the module's own copy (string
// 41000 + n, 41800 + n - 1500 for n from 1500) when the shell's library has none; the
// graphic base's text table entry n.
std::string ElectricalText(int32_t id);
std::string GraphicText(int32_t id);
// The name of field f of the field name table; the first field's for f outside 1-254.
std::string FieldNameText(int32_t field);
// The state text of a cable, device or terminal state (1 existing, 2 used, 3 to be
// dismantled, 4 to be replaced, any other new).
std::string StateText(int32_t state);
// "Gyártó:" for catalogue data of a manufacturer's database, else "Adatbázis:".
std::string SourceLabel(bool manufacturer);
// The rotation text of a mark: 0, 1, or 2 and 3.
std::string RotationText(int32_t rotation);

// The optical references of the records: a fibre reference (the fibre code, the
// wavelength code at 8 and a third word at 12) and a connector reference (three words).
bool IsFibreReference(const uint8_t* reference);
bool IsJackReference(const uint8_t* reference);
// The fibre's nature, size and wavelength texts; the connector's type and nature texts.
void FibreReferenceTexts(const uint8_t* reference, std::string* texts3);
void JackReferenceTexts(const uint8_t* reference, std::string* texts2);

// Deletes the rows; row count 0, no row selected.
void AttributeListClear(HWND list, ListControlDesc* record);
// Appends a row of the label and the value (cut to 259 characters) with its item data
// at the record's row count and counts it; `selected` gives the row the selected state.
void AttributeRowAdd(HWND list, ListControlDesc* record, const std::string& label, const std::string& value,
                     int32_t itemData, bool selected = false);
// Appends a row of several columns.
void AttributeRowAddColumns(HWND list, ListControlDesc* record, const std::string* texts, int32_t count,
                            int32_t itemData, bool selected = false);

// What the fillers leave for the sub-windows and their target buttons.
struct ToolListShownState {
  int32_t ToolOpticalFlags[4] = {};   // symbols: fibre, jack (1-based last entry); terminals: fibre, jack
  int32_t ToolShownSymbolEntry = -1;
  int32_t ToolShownPartCode = -1;
  int32_t ToolShownTerminalRow = -1;
  int32_t ToolPlaceIndex = -1;
  uint8_t ToolSymbolAttribA[36] = {};
  uint8_t ToolSymbolAttribB[36] = {};
  int32_t ToolTargetLevel = 0;
  int32_t ToolTargetStateLevel = 0;   // word 2 of the target state: the picked terminal's level
  int32_t ToolTargetSide = 0;
  int32_t ToolPickedSide = 0;
  int32_t ToolPickedPointRow = 0;
  // The terminal's place and rail (index from 0) for the connection-point window.
  int32_t CurrentPlaceNumber = 0;
  int32_t CurrentRailNumber = 0;
  int32_t CurrentRailNumberBase = 0;
  char CurrentRailName[17] = {};
};
ToolListShownState& ToolListState();

// The core and the cable (1-based index; 0 a mark not bound to a cable) of the cable mark
// the rows describe, for the core list and the core window.
struct ToolCableMark {
  int32_t CurrentCoreNumber = 0;
  int32_t CurrentCableIndex = 0;
};
ToolCableMark& ToolCableShown();

// Page connectors.
void FillPageConnectorAttributeList(HWND list, ListControlDesc* record, int32_t column, int32_t row);
// The target page (with the page number offset), column and row a cell stores; 0 at a
// stop mark or without a target word.
int32_t RasterCellPageTarget(int32_t column, int32_t row, int32_t* page, int32_t* targetColumn,
                             int32_t* targetRow);

// Cable cores of the cable record buffer.
void FillCableCoreList(HWND list, ListControlDesc* record);
// Finds the cable of the current field's field connection cable file under the key (the
// 0-based drawing field, the 0-based field of its cable file, its 1-based index) and loads
// its cores into the cable record buffer: 1, else 0 with the buffer as it was.
int32_t FieldConnectCableCoresRead(int32_t firstField, int32_t secondField, int32_t cableIndex);
// The same on an open file after the header, for the older index layouts.
int32_t FieldConnectCableCoresRead_V840(HANDLE file, int32_t firstField, int32_t secondField, int32_t cableIndex);
int32_t FieldConnectCableCoresRead_V900(HANDLE file, int32_t firstField, int32_t secondField, int32_t cableIndex);

// Cable marks.
void FillCableCoreAttributeList(HWND list, ListControlDesc* record, int32_t column, int32_t row);
void FillCableAttributeList(HWND list, ListControlDesc* record, int32_t column, int32_t row);
void AddCableCoreSummaryRow(HWND list, ListControlDesc* record, int32_t column, int32_t row, int32_t fieldCable);
void AddOpticalCableRows(HWND list, ListControlDesc* record, int32_t swapped);

// Box devices and device symbols of the current device.
void FillBoxTerminalList(HWND list, ListControlDesc* record);
// The geometry rows of the text in the element work area: its insertion point and, with
// `offset` (two doubles, null for none), its offset from the raster point it labels.
void TextGeometryListFill(HWND list, ListControlDesc* record, const double* offset);
void LoadDeviceSymbolData();
void CopySymbolLayoutToDevice(int32_t symbolIndex);
// The layout record the symbol data load reads each symbol's frame into.
namespace modulekit {
struct SymbolDataRecord;
}  // namespace modulekit
modulekit::SymbolDataRecord& DeviceSymbolLayout();
// The frame names and element numbers the symbol data load leaves, per symbol.
const char* DeviceSymbolFrameName(int32_t symbolIndex);
int32_t DeviceSymbolFrameElement(int32_t symbolIndex);

// Terminals and the raster routines around them.
void FillTerminalAttributeList(HWND list, ListControlDesc* record, int32_t column, int32_t row);
// The corners of the mounting place area of the cell, left in the traced points and the
// work area's polyline (and drawn with the draw flag); nothing outside an area.
raster::RasterWorkPolyline* TraceMountingPlaceOutline(int32_t target, int32_t column, int32_t row, int32_t drawFlag);

// The main list and the second lists of logical elements.
void FillElementAttributeList(HWND list, ListControlDesc* record);
void FillTracedPointRows(HWND list, ListControlDesc* record);
void FillRasterPositionList(HWND list, ListControlDesc* record);
