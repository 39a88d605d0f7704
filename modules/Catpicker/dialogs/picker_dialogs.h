// What every selection dialog of the catalogue picker shares: the resource library
// and help file it is bound to, the control ids of the tree and list dialogs, their
// owner-drawn rows, the source combo and the manufacturer button, the tree/list switch,
// the first-selection radios, the question before an obsolete item and the messages
// every dialog handles alike.
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "frame/segment_readers.h"
#include "model/catalogue_source.h"
#include "model/selection_state.h"
#include "model/shell_calls.h"
#include "volmarkmain.h"
#include "win32.h"

namespace catpicker {

// The resource library CatpickerRc the dialogs come from, the module resources the
// caller had before it and the help file of the dialogs.
struct PickerRc {
  HINSTANCE instance = nullptr;
  bool released = false;
  HINSTANCE previousModuleRc = nullptr;
  char help[260] = "";
};
PickerRc& PickerResources();

// Control ids shared by the tree and list dialogs of every family.
enum CommonControl : int {
  kIdSourceText = 1110,
  kIdSourceCombo = 1111,
  kIdCost = 1220,
  kIdSourceLabel = 4004,
  kIdManufacturerSheet = 4103,
  kIdAbout = 21006,
  kIdSettings = 32135,
  kIdTreeMode = 32231,
  kIdListMode = 32232,
  kIdPresetGroup = 32330,
  kIdPresetLast = 32331,
  kIdPresetMarked = 32332,
};

// An owner-drawn row's background, and its text colour over it.
void RowPaint(HDC dc, const RECT& rect, COLORREF back, COLORREF fore);
// The colours of an owner-drawn row of a selection list: selected white on blue, with
// the focus or disabled grey, an item whose life-cycle word is set light orange.
void SelectionRowColours(UINT itemState, bool flagged, COLORREF* back, COLORREF* fore);
// The entry index kept as the item data of a list box's selected row, -1 when none.
int32_t SelectedListEntry(HWND dialog, int id, int32_t count);
// Fills a list box with the names of the list's entries (each entry's index as its item
// data) and selects the entry of `selected`; an owner-drawn list without entries gets
// one row for its "none" text.
template <typename Entry>
void SelectionListFill(HWND dialog, int id, const Entry* entries, int32_t count, int32_t selected, bool noneRow) {
  HWND box = GetDlgItem(dialog, id);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  LRESULT current = -1;
  for (int32_t i = 0; i < count; ++i) {
    const std::string name(entries[i].name, strnlen(entries[i].name, sizeof entries[i].name));
    const LRESULT at = SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
    SendMessageA(box, LB_SETITEMDATA, static_cast<WPARAM>(at), i);
    if (entries[i].element == selected) current = at;
  }
  if (count == 0 && noneRow) SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(""));
  SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(current), 0);
}
// Paints one owner-drawn row of a selection list: `text` in the colours of the row's
// state, or for a row past the entries the "none" text (UTF-8) in red on grey. Returns
// the rectangle left for more text on the row.
RECT SelectionRowDraw(const DRAWITEMSTRUCT* item, bool pastEntries, const std::string& text, bool flagged,
                      const char* noneTextUtf8);
// The messages the tree dialogs of the families share: the item height of their
// owner-drawn lists, their drawing, and a choice or double click in one of `lists`.
// True when handled.
bool SelectionTreeMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, std::initializer_list<int> lists,
                          void (*choose)(HWND dialog, int id), void (*draw)(const DRAWITEMSTRUCT* item));
// The title of a selection dialog with the version tag of the open catalogue.
void TitleVersionShow(HWND dialog);
// The tree/list switch, the first-selection radios and the question before an item whose
// life-cycle bits are set: 1 to take it.
int32_t SelectionModeSwitch(int32_t radioId, HWND dialog, int32_t kind);
void SelectionRadiosInit(HWND dialog, int32_t kind, int32_t item);
int32_t ObsoleteItemQuestion(HWND dialog, int32_t kind, int32_t statusA, int32_t statusB);
// A row of the source combo.
void SourceComboItemDraw(const DRAWITEMSTRUCT* item);

// The source combo (manufacturer databases in the order of their names) and the
// manufacturer button, as the terminal catalogue has them.
void SourceComboFill(HWND dialog, int32_t kind);
int32_t SourceComboIndex(int32_t kind, const char* name);
// The system error of a source that cannot be chosen.
void SourceSelectionErrorShow(HWND owner);
// Makes a manufacturer slot the open source: 0, or 1 refused.
int32_t ManufacturerSourceSelect(HWND owner, int32_t kind, int32_t slot, const char* baseName);
void ManufacturerButtonEnable(HWND dialog);
void ManufacturerPropertyShow(HWND dialog, int32_t kind);
// The about box of the electrical shell with the picker's version.
void AboutShow(HWND dialog);
// The cost entry of the chosen catalogue element (its segment 3 in the open unit) as a
// view; a beep when no element is chosen or no unit is open.
void CostDataShow(HWND dialog, int32_t level, int32_t element, int32_t list);
// The colour of the two texts at the top of a selection dialog.
COLORREF SourceTextColour(HWND dialog);

// What a family gives the source change of its dialogs.
struct FamilySource {
  int32_t kind;
  int32_t catalogueType;
  const char* baseName;
  const char* identification;
  void (*stateClear)();               // clears the family's selection state
  void (*stateLoad)(const char* file);  // reads the family's state file of the source
  void (*listsFill)(HWND dialog);     // refills the dialog's lists
  void (*presetTake)();               // makes the caller's item the selection
};
// A family's catalogue (kind, catalogue type, base name, identification) with the hooks of
// another of its dialogs: none for a list dialog, which keeps its sources' states itself.
constexpr FamilySource FamilySourceWith(const FamilySource& catalogue, void (*stateClear)() = nullptr,
                                        void (*stateLoad)(const char*) = nullptr,
                                        void (*listsFill)(HWND) = nullptr, void (*presetTake)() = nullptr) {
  return {catalogue.kind, catalogue.catalogueType, catalogue.baseName, catalogue.identification,
          stateClear, stateLoad, listsFill, presetTake};
}
// Choosing another item of the source combo: false when the dialog must end with 0.
bool SourceChange(HWND dialog, const FamilySource& family);
// The first-selection radios.
void PresetLastSelected(HWND dialog, const FamilySource& family);
void PresetMarkedItem(HWND dialog, const FamilySource& family);

// The messages every selection dialog handles alike: the tooltips of 4103 and 32135,
// the source combo (drawing, change), the colours of the two texts at the top, the
// manufacturer button, the tree/list switch and the first-selection radios. True when
// the message was handled; *result is what the dialog procedure returns.
struct CommonDialog {
  const FamilySource* family;
  ToolTipList* tips;
  bool hasListVariant;  // false: the list radio stays disabled
};
void CommonDialogInit(HWND dialog, const CommonDialog& common);
bool CommonDialogMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, const CommonDialog& common,
                         INT_PTR* result);

}  // namespace catpicker
