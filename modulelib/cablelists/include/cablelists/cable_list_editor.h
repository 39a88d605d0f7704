// The cable list editor "KabelListDialogBox": the rows of the module's cable list in a
// 13-column list with the current row's fields below it, every change written into the
// row at once and the list file written on OK; its row operations; the module's cable
// list command around it, the job dialogs it starts, the produced document and the texts
// the cable list code loads at the module's start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "list_control.h"
#include "qualified_db.h"
#include "win32.h"

// The controls of the editor.
namespace cablelists::cable_editor {
enum Control : int32_t {
  kList = 1651, kListName = 1617, kFieldText = 1834, kSerial = 1828, kDesignation = 1832, kEndA = 1826,
  kEndB = 1827, kEndADescription = 32201, kEndBDescription = 32202, kEndAField = 32101, kEndBField = 32102,
  kLength = 1833, kType = 1107, kConstruction = 1830, kTypeCatalogue = 4102, kSignCombo = 22022,
  kCostCombo = 10410, kNameCombo = 10409, kMaterialType = 1302, kMaterialName = 1221, kQuantity = 1843,
  kMaterialCatalogue = 4107, kPlaceInfo = 1818, kHelp = 21005, kAbout = 21006, kClose = 21004,
  kDelete = 1615, kOpenOther = 1616, kGenerate = 1623, kProcess = 1624, kOpenDocument = 1625,
  kReorder = 10215, kTypeChange = 1831, kMaterialChange = 1842, kNewCable = 1835, kNewMaterial = 1836,
  kCopyToEnd = 1837, kCopyInFront = 32210, kCommonSwitch = 1848, kCostFirst = 32211, kCostLast = 32215,
  kTypeSheet = 4103, kMaterialSheet = 4108, kLengthUp = 1838, kLengthDown = 1839, kQuantityUp = 1844,
  kQuantityDown = 1845, kSerialUp = 1849, kSerialDown = 1850, kHistoryWrite = 2071, kHistoryAdd = 2072,
};
}  // namespace cablelists::cable_editor

namespace cablelists {

// What the editor keeps between its openings in a module run.
struct CableListEditorState {
  int32_t signCode = 1;             // CurrentSignCode, 1..63
  int32_t costCode = 0;             // CurrentCostCode, 0..4
  char unit[11] = {};               // the current row's unit, kept for a material change
  int32_t materialPending = 0;      // a material choice waits for its commit
  int32_t materialNumber = 0;
  uint8_t busy = 0;                 // a command that opens another dialog runs
  int32_t continueColumn = 0;       // the column whose in-place editor goes on at the next row
  bool placeOptionRead = false;     // PlaceInfoOption read in this run
  bool defaultsTaken = false;
  int32_t defaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
  HWND list = nullptr;
};
CableListEditorState& CableListEditorKept();
// The list's column record "SetKabelList".
ListControlDesc& CableListColumns();

INT_PTR CALLBACK SetKabelListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CableListDetailsShow(HWND dialog);
void CableListEditsCommit(HWND dialog, int32_t merge);
// The single-field commits: 0 when the row changed (ListChangedFlag set), else 1.
int32_t CableFieldCommit(HWND dialog, int32_t control);
void CableLengthPropagate(const char* endA, const char* endB, const char* field, double length);
void CableRowSelect(HWND dialog, intptr_t row);
void CableCellEditStart(HWND dialog);
// The in-place combo of the sign code column: the chosen entry, 255 (bit 7) for none.
uint8_t SignCodeComboEdit(HWND dialog, HWND list, ListControlDesc* record, int32_t column, int32_t current,
                          int32_t* move);
// Redraws the editor's list row of `row`.
void CableListRowRedraw(HWND dialog, int32_t row);
// The list rows again with the count, the current row selected and the details.
void CableListEditorRefresh(HWND dialog);

// Row operations of the editor.
void CableRowsCopy(HWND dialog, int32_t toEnd);
void CableRowsDelete(HWND dialog, int32_t ask);
void CableRowsMove(HWND dialog, int32_t target);
void CableCommonSwitch(HWND dialog);
void CostCodeSetSelected(HWND dialog, int32_t command);
// The selected rows of the editor's list in list order (at most `size`); their count.
int32_t CableListSelectedRows(HWND dialog, int16_t* rows, int32_t size);
// Adds the rows to the list's selection and makes `current` the focused selected row.
void CableListRowsSelect(HWND list, const std::vector<int16_t>& rows, int32_t current);
// Moves the selected rows of the dialog's list to a drop on `target` with the current
// row following its row: the first moved row and their count; false (after a beep where
// the target or the selection is wrong) when nothing moved.
bool CableListSelectionMove(HWND dialog, int32_t target, int32_t* first, int32_t* moves);
// The type of the current (and every selected) cable from the catalogue selection
// library: 0 chosen, 1 not chosen or the library missing (message 11 told).
int32_t CatalogueCableTypePick(HWND window, int32_t* number, char* type, char* construction,
                               ManufacturerReference* reference);
void CableTypeChange(HWND dialog);
void CableRowNew(HWND dialog);
void MaterialRowNew(HWND dialog);
void MaterialChange(HWND dialog);
void MaterialChangeCommit(HWND dialog);
void CableListPopup(HWND dialog);
INT_PTR CALLBACK KabelFileOpenDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CableListOpenOther(HWND dialog);
INT_PTR CALLBACK CableListReorderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void CableListReorderDialog(HWND dialog);

// The module's cable list command and the editor's job dialogs.
void CableListEntry(HWND mainWindow);
void CableListProcessDialog(HWND editor);
void CableListGenerateDialog(HWND editor);
void CableListDocumentOpen(HWND dialog);
int32_t CableListDocumentExists();
void CableListFileName(char* buffer, size_t size);
// The frame's pieces the cable list command uses: the module's about box, and what a
// module whose pages are of another plan kind does around the editor: beforeEditor
// runs before the field unit is closed, afterEditor once the cable plans are made the
// current plan kind; each module binds its own.
struct CableListEntryBinding {
  void (*about)(HWND owner) = nullptr;
  void (*beforeEditor)() = nullptr;
  void (*afterEditor)() = nullptr;
  // The in-place combo of the state column, where a module has its own (the module
  // list's shared one otherwise).
  uint8_t (*cellCombo)(HWND owner, HWND list, ListControlDesc* record, int32_t column, uint8_t current,
                       const char* text0, const char* text1, const char* text2, const char* text3,
                       const char* text4, int32_t* key) = nullptr;
};
CableListEntryBinding& CableListEntryBind();

// The texts the cable list code keeps, replaced at the module's start.
struct CableListEditorTexts {
  char module25[16], module26[16], module27[16];
  char costLong[5][26];
  char rowLabel[6];
  char emptyList[29];
  char deleteItem[10];
  char materialChange[35], typeChange[35], costLabel[28], copyInFront[33], copyToEnd[31], newCable[28],
      newMaterial[38], copyButton[24], newCableButton[17], newMaterialButton[30];
};
CableListEditorTexts& CableListEditorTextsGet();
void CableListTextsLoad();

}  // namespace cablelists
