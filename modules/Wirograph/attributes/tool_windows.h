// The element attribute tool windows of a circuit page: the main window with the
// attribute list of the shown element and its geometry or points below, the detail
// windows its button rows open, their target button that shows the chosen element on
// its page, and the state all of them share while the module is loaded.
// The detail windows are built in tool_sub_windows.cpp, the main window's template
// "ElemToolDlg" in resources/Wirograph/attribute_tools.rc.
#pragma once

#include <cstdint>

#include "wirograph_attribute_lists.h"
#include "grafik_record.h"
#include "list_control.h"
#include "win32.h"

// The lists of the windows, one record each, the column widths kept in "UserList.ini".
enum ToolList : int32_t {
  kListAttributs, kListPoints, kListGeometria, kListLogGeometria, kListLogPoints, kListAttributsT,
  kListGeometriaT, kListDoboz, kListEr, kListErC, kListSzimb, kListTerminal, kListTerm, kListPotencial,
  kListCount
};
ListControlDesc& ToolListRecord(ToolList list);
// The built-in widths of the record (the table the windows start from).
const int32_t* ToolListBuiltInWidths(ToolList list);
// The widths a window's list had when the window opened first while the module is
// loaded (before the user's widths were read): what system command 1006 gives back.
// Window 0 is the main window, 1-13 the detail windows.
constexpr int32_t kToolWindowSlots = 14;
const int32_t* ToolListDefaultWidths(int32_t window, ToolList list);
// Takes the record's widths as the window's defaults the first time; later calls keep
// them.
void ToolListDefaultsTake(int32_t window, ToolList list);
// Forgets the taken defaults and sets every record back to its built-in widths and
// column count, as when the module is loaded afresh.
void ToolListRecordsReset();

constexpr char kToolListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kToolMainList = 14001, kToolSecondList = 14011;
constexpr int32_t kToolTargetButton = 1;
constexpr int32_t kToolRestoreWidths = 1006;

// Row item data bits of the main list that choose its detail window.
constexpr uint32_t kRowTextAttribs = 0x40, kRowCurrentSymbol = 0x400, kRowRasterText = 0x400000,
                   kRowGeometry = 0x800000, kRowSymbolB = 0x1000000, kRowSymbolA = 0x2000000,
                   kRowTerminal = 0x4000000, kRowTextGeometry = 0x8000000, kRowCores = 0x10000000,
                   kRowBox = 0x20000000, kRowSymbols = 0x40000000, kRowPlace = 0x80000000u;
// kRowButton (0x10000) is the attribute rows' own.
constexpr uint32_t kRowButtonPushed = 0x20000;

// Valid-target flags (word 1 of the target state).
constexpr int32_t kTargetCoreMark = 1, kTargetFieldCable = 2, kTargetSymbol = 4, kTargetTerminal = 8;

struct ToolWindowState {
  HWND mainList = nullptr;
  HWND secondList = nullptr;
  ListControlDesc* second = nullptr;
  ToolList secondRecord = kListCount;
  HBRUSH mainBrush = nullptr;
  HWND subWindow = nullptr;
  HWND subList = nullptr;
  HWND subSecondList = nullptr;
  ToolList subRecord = kListCount;
  ToolList subSecondRecord = kListCount;
  HBRUSH subBrush = nullptr;
  HBITMAP terminalBitmap = nullptr;
  // The potential window's query flags and second mode word.
  int32_t potentialQuery = 0, potentialMode = 0;

  // ToolTargetState: [0] the text window's second list, [1] valid-target flags. The
  // picked terminal's level, its row and side, the shown part and the optical flags are
  // the fillers' (ToolListState()), so the windows read what the list was filled from.
  intptr_t targetState[2] = {};
  int32_t targetIndex = -1;
  int32_t targetSide = 0, targetLevel = 0;

  // The raster point's label texts (records, -1 none) and the insertion point's offset
  // from the raster point for the text geometry rows.
  int32_t labelText20002 = -1, labelText20003 = -1;
  double textOffset[2] = {};
  bool textOffsetSet = false;
  // Set while a symbol picture is drawn from the module's record buffer.
  int32_t drawingBuffer = 0;
};
ToolWindowState& ToolWindows();
// Paints one connection-point row of the terminal window (item id = the point's slot in
// the connection-point table read for the window): the terminal's picture under its
// designation, then its texts.
void TerminalPointRowDraw(const DRAWITEMSTRUCT* item, const ListControlDesc* record);
// The first or second symbol attribute block the filler left for the rows that show one.
SymbolAttrib ToolShownSymbolAttrib(bool second);
// Paints a list row with DrawAttribEntireItem; with lend set, the graphic base's current
// symbol attribute block shows the given attributes while the row is painted and is put
// back afterwards, so that looking at a row never changes what the next symbol gets.
void ToolRowDrawWithSymbolAttrib(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, bool lend,
                                 const SymbolAttrib& attrib);
// The mounting place (1-based) and rail (1-based) of the shown element; the module's
// current place and rail 1 when the element named none.
void ToolShownPlaceRail(int32_t* place, int32_t* rail);

// The sub-window a main-list row opens, by its item data (the first match of the
// fixed order); null when the row opens none.
DLGPROC ToolSubWindowProcFor(uint32_t itemData);

// The main window's title: the string id of the electrical texts and whether ":"
// follows; 0 when the kind has no title of its own.
struct ToolTitle {
  int32_t id = 0;
  bool colon = true;
};
ToolTitle ToolMainTitle(int32_t kind, int32_t graphicType);
// The second list of the main window for the shown element; kListCount for none.
ToolList ToolSecondListFor(int32_t kind, int32_t graphicType);
// The module string of the target button's caption for the kind, 0 for "???".
int32_t ToolTargetCaptionId(int32_t kind);

// Makes the main window of the shown element (template "ElemToolDlg" of the module).
HWND CircuitToolWindowCreate(int32_t kind);

INT_PTR CALLBACK CircuitAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TextAttribToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SymbolAttribAToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SymbolAttribBToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CurrentSymbolAttribToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PlaceFieldToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TextGeometryToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK BoxAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK SymbolAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK CoreAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK TerminalAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK GeometryAttributeToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK RasterTextToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK PotentialToolsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Opens the sub-window of the main list's selected row (the one open before closed);
// a row that opens none beeps.
void ToolSubWindowOpen(HWND mainWindow, uint32_t itemData);
void ToolSubWindowClose();
// Every tool window of the module closed: at the module's end its procedures go with it.
void CircuitToolWindowsClose();

void ToolTargetButtonCreate(HWND window, int32_t enabled);
void ToolTargetDoubleClick(HWND window);

// The host main window brought to the front without moving or sizing it.
void ToolHostMainToFront();
