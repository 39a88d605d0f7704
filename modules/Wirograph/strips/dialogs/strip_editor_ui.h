// What the strip editors' dialogs share: the ids of their controls, the state of the
// editor that is open with its lists' records, the selection of its terminal list, and
// the frame every editor and sub-dialog has alike (the lists' columns, the tool tips, OK
// with the pending changes question, the place change, help). Private to the dialogs.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "list_control.h"
#include "moduleentry/dialog_tips.h"
#include "stores/places.h"
#include "strips/drawing/strip_rows.h"
#include "strips/edits/strip_edits.h"
#include "strips/model/strip_apply.h"
#include "terminals/strip_tables.h"
#include "volmarkmain.h"
#include "win32.h"

namespace strip_dialogs {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kTerminalList = 1652, kTypeList = 1651, kStripList = 10207;
constexpr int kPlaceText = 10504, kPanelledNote = 10206, kPanelledNote2 = 10208;
constexpr int kClearSelected = 1615, kAllToStrip = 2061, kClearStrip = 2065, kMoveSelection = 1828;
constexpr int kPlaceChange = 1616, kHelp = 2082;
constexpr int kInsertMany = 1515, kInsertOne = 1614, kReloadStrip = 10205, kSortStrip = 10215;
constexpr int kClearReplacement = 1513, kChooseReplacement = 1516, kClearReplacements = 2063;
constexpr int kKeepPositions = 1828;
constexpr int kNo = 7;
// The help topics of the editors and their sub-dialogs.
constexpr int kExchangeHelp = 115, kTargetStripHelp = 116, kRenumberHelp = 221, kSortHelp = 222,
              kEmptyInsertHelp = 223, kTypeChangeHelp = 112, kTypeChoiceHelp = 113;

ListControlDesc MakeRecord(const char* name, int columns, int title, int control);

struct EditorUi {
  HWND terminals = nullptr, strips = nullptr, types = nullptr, choice = nullptr;
  HWND editor = nullptr;
  int currentRow = -1;
  bool openedFromEditor = false;
  int chosenTarget = 0;
  bool keepOption = false;
  bool typeListChanged = false;
  bool dragging = false;
  int16_t reselect[kStripSlots] = {};
  uint8_t moveSelection[kStripSlots] = {};
  int16_t moveSlots[kStripSlots] = {};
  ListControlDesc exchangeTerminals = MakeRecord("TermLecChange", 11, 20921, kTerminalList);
  ListControlDesc exchangeStrips = MakeRecord("PanelTermLec", 3, 20941, kStripList);
  ListControlDesc choiceStrips = MakeRecord("ChangeTermBar", 3, 20941, kTerminalList);
  ListControlDesc renumberTerminals = MakeRecord("TermMoveSor", 11, 20951, kTerminalList);
  ListControlDesc renumberStrips = MakeRecord("TermMoveLec", 3, 20941, kStripList);
  ListControlDesc typeTerminals = MakeRecord("TermTypeChange", 11, 20971, kTerminalList);
  ListControlDesc typeRows = MakeRecord("TermTypeSet", 11, 20985, kTypeList);
  ListControlDesc typeStrips = MakeRecord("PanelTermSet", 3, 20941, kStripList);
  ListControlDesc typeChoice = MakeRecord("TerminalList", 11, 20985, kTerminalList);
  ListControlDesc sortTerminals = MakeRecord("TermMoveSort", 11, 20951, kTerminalList);
  HWND sort = nullptr;
  // The editor's tool tips and those of the sub-dialog open over it.
  ToolTipList tips{}, subTips{};
};
EditorUi& Ui();

void Enable(HWND dialog, int id, bool on);
const modulekit::PlaceRecord* CurrentPlace();
// The current place is a panelled one (kinds 2 and 4): its strips are not exchanged.
bool Panelled();
bool RowSelected(HWND list, int row);
// The rows selected in the editor's terminal list, of the first `count` rows.
StripRowSelection SelectedRows(int count);
// One warning beep for each row an edit refused.
void Beeps(int count);
// The number of slots of the current strip's table.
int TableCount();
void StripsReset(HWND list, ListControlDesc* record);
bool OldLayout();

template <typename Record>
void MarksShow(HWND dialog, const Record& r) {
  ShowStripChangeMarks(dialog, r.marks[kStripEdited], r.marks[kStripTypeChanged], r.marks[kStripMoved],
                       r.marks[kStripRenumbered], OldLayout());
}

// The strip choice or a sub-dialog beside the editor's focused terminal row.
void PlaceBesideRow(HWND dialog);
// A terminal row focused in an editor's list: false (a row beyond the table beeps) when
// nothing changes.
bool RowFocusTake(intptr_t row);
// A strip chosen in an editor's strip list becomes current with its table in the
// terminal list; false when nothing changes.
bool StripTake(intptr_t strip, ListControlDesc* terminals);

// The row painters read the row from the item; the placeholder row of an empty list
// carries 32000.
template <typename Painter>
void Paint(LPARAM lParam, const ListControlDesc* record, Painter painter) {
  const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!item || item->CtlType != ODT_LISTVIEW || static_cast<int>(item->CtlID) != record->controlId) return;
  const int row = static_cast<int>(item->itemData);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool focused = (item->itemState & ODS_FOCUS) != 0;
  StripRowPaint(item, record, row == LIST_MODULE_PLACEHOLDER_ROW ? StripPlaceholderRow() : painter(row, selected, focused));
}

using EditorLists = std::initializer_list<std::pair<HWND*, ListControlDesc*>>;
void ListsCreate(HWND dialog, EditorLists lists);
void ListsSave(EditorLists lists);
// What every editor dialog and sub-dialog sets up besides its lists: the system menu's
// entry that restores the default columns, and its tool tips (control, text).
void DialogExtrasOpen(HWND dialog, ToolTipList& tips, std::initializer_list<std::pair<int, int>> texts);
// The tool tips' share of a message and the column restore; true when nothing more is
// to be done with the message.
bool DialogExtrasMessage(HWND dialog, ToolTipList& tips, UINT message, WPARAM wParam, LPARAM lParam,
                         EditorLists lists);
// What the three editors do alike: OK with the question, Cancel, the place change and
// help; true when the command was one of them.
bool EditorFrameCommand(HWND dialog, int id, int helpTopic, bool (*pending)(), INT_PTR (*ask)(HWND),
                        int (*apply)(HWND), void (*reload)(HWND), EditorLists lists);

}  // namespace strip_dialogs
