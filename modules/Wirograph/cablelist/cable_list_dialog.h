// The cable list editor "KabelListaModBox" of command 22027: every cable of the
// project in one list, narrowed by mounting place and field, the edit panel of the
// current cable (or of the selected cables), the undo of edits, the confirmation and
// the save. The state below lives while the module runs; the table only while the
// dialog is open.
#pragma once

#include <cstdint>
#include <vector>

#include "cables/cable_edit_table.h"
#include "list_control.h"
#include "volmarkmain.h"
#include "win32.h"

namespace circuit {

enum CableListControl : int32_t {
  kCableList = 1828, kCoreList = 22026, kPlacePList = 10402, kPlaceQList = 10201,
  kPlacePFrame = 10405, kPlaceQFrame = 10207,
  kEndAText = 1826, kEndBText = 1827, kEndAButton = 1653, kEndBButton = 1654,
  kNumberText = 22032, kSignText = 22022, kListMarkBox = 22035, kSignFixedBox = 22024,
  kManufacturerText = 4102, kDataSheetButton = 4103, kTypeText = 1107, kConstructionText = 1830,
  kDesignationEdit = 1805, kNameCombo = 10409, kNameAdd = 2071, kNameRemove = 2072, kStateCombo = 10410,
  kSpareEdit = 1802, kSpareUp = 1803, kSpareDown = 1804, kNumberMarkBox = 22033, kLengthEdit = 1833,
  kLengthUp = 22044, kLengthDown = 22045, kTypeButton = 1801, kOpticalButton = 2101, kCoreOrderButton = 10215,
  kPositionOrderButton = 1656, kGroupButton = 1212, kUndoAllButton = 1513, kUndoSelectedButton = 1615,
  kTypeChangeButton = 1640, kLongSetButton = 32115, kFieldChoose = 22023, kFieldShown = 10202,
  kPlaceMode0 = 32104, kPlaceMode2 = 32106, kInsideBox = 32107, kLeavingBox = 32108,
  kFieldMode0 = 32109, kFieldMode2 = 32111, kHelpButton = 2082,
};

struct CableListDialogState {
  HWND dialog = nullptr;
  HWND lists[4] = {};            // the cables, the cores, place P, place Q
  int32_t current = -1;          // table index of the cable in the edit panel
  bool multi = false;            // several cable rows selected
  CableListFilter filter;
  int32_t coreRow = 0;
  int32_t work[modulekit::kCableCoresMaximum] = {};
  bool busy = false;             // a sub-dialog runs
  bool walkRequested = false;    // the core renumbering page walk saves after the dialog
  bool open = false;
  bool loading = false;
  bool filling = false;          // the panel is being filled: its edits are not edits
  bool ready = false;
  bool coreNames = false;
  ToolTipList tips{};
  HWND comparison = nullptr;     // the comparison window over a resting row
  int32_t comparisonIndex = -1;
  POINT hoverPoint{};
  HBITMAP sorLec = nullptr;
};
CableListDialogState& CableListDialog();

int32_t CableListEditCommand();
INT_PTR CALLBACK CableListEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Builds the edit table of the open dialog (the wait cursor shown) and fills the list; 0
// when every cable was read, 1 otherwise (a stop leaves the list with what was read,
// a table that could not be built ends the dialog).
int32_t CableEditTableLoad(HWND dialog);
// Whether table entry `index` is listed under the dialog's filter.
bool CableEntryPassesFilter(int32_t index);
// The table indexes of the listed rows, in list order.
std::vector<int32_t> CableListedRows();
// The selected rows that are listed cables.
std::vector<int32_t> CableSelectedCables();
// The entry of the current cable when it is a valid cable entry, else null.
CableEditEntry* CableCurrentEntry();
// Redraws the row of table entry `index`.
void CableListRowRedraw(int32_t index);
void CableListRedraw();
// The change detection of an edit and the redraw of its cable's row.
void CableEditChanged(HWND dialog, int32_t index);
// Fills the cable list under the filter; the first cable becomes the current one.
void CableListFill(HWND dialog);

// Whether the current cable's core rows may be dragged: one cable selected, with cores.
bool CableCoreDragAllowed();
// The end of a core row drag on row `drop` (-1 outside the rows): the selected core rows
// move there in the cable's planned order.
void CableCoreRowsDrop(HWND dialog, int32_t drop);

void CableEditCoreListFill(HWND dialog);
void CableEditCoreListRefill(HWND dialog);
void CableEditPanelFill(HWND dialog);
// -1 no table or no current cable, 0 no cable row selected, the table index of the only
// selected cable; with several only the display is updated (the multi-selection flag).
int32_t CableMultiSelectionShow(HWND dialog, int32_t refresh);

// The dialog position record of the layout: dialog, left, top, width, height.
struct CableListPosition {
  HWND dialog;
  int32_t left, top, width, height;
};
void CableListEditLayout(const CableListPosition& position);

void CableSameLengthApply(HWND dialog, double length);
void CableEditUndo(HWND dialog, int32_t rowLimit);
void CableStateCommand(HWND dialog, int32_t command);
void CableHoverCheck(HWND dialog);
void CableDesignationGroupApply();
int32_t CableDesignationGroupApplyCurrent(HWND dialog);

// Whether the current cable's (or an entry's) core order differs from the order of its
// cores' positions on the pages.
bool CableCoreOrderDiffers(const CableEditEntry& entry);

}  // namespace circuit
