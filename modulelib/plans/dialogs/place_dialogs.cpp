// The mounting place dialogs: message handling mapped onto the place model's commits,
// kind switches, new places, order moves and the template files.
#include "plans/place_dialogs.h"

#include "place_list_rows.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/combo_history.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "plans/field_group_dialogs.h"
#include "plans/mounting_places.h"
#include "../model/place_list_template.h"
#include "plans/report_lists.h"
#include "../model/row_templates.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/record_text.h"
#include "frame/ell.h"
#include "moduleentry/list_editors.h"
#include "moduleentry/dialog_tips.h"
#include "frame/list_ctrl.h"
#include "frame/frame_tools.h"
#include "frame/dialog_pos.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kPlaceList = 10201, kSubPlaceList = 10207, kFieldButton = 10202, kNameEdit = 1656,
              kDescription = 10204, kPlanCheck = 10205, kPanelCheck = 10214, kSmallPanelCheck = 10206,
              kRatingButton = 13106, kOrderButton = 10215, kNewButton = 1614, kExportButton = 32101,
              kImportButton = 32102, kSubPlaceName = 32111, kStripName = 32112, kFirstNumber = 32113,
              kFunction = 32114, kHistoryAdd = 2071, kHistoryRemove = 2072, kFunctionRemove = 32220,
              kFunctionAdd = 32320;
constexpr int kChosenSubPlace = 10208, kDefineButton = 10209, kPatternButton = 32120;
constexpr int kRatingText = 32104, kRatingEdit = 32105;
constexpr int kFirstNumberHighest = 8976;
constexpr int kStop = 16;
constexpr const char kHistoryFile[] = "TerminalsName.Ini";
constexpr int kDefaultWidths = 1006, kHelpCommand = 2082;
constexpr int kDefinitionHelpTopic = 151, kNewPlaceHelpTopic = 152, kOrderHelpTopic = 153, kChoiceHelpTopic = 171;
// One width for each column; the counts must agree with the 6 and 4 given to the records and in
// ListsDefaultWidths.
constexpr int32_t kPlaceWidths[6] = {75, 95, 240, 90, 80, 40};
constexpr int32_t kSubPlaceWidths[4] = {48, 76, 44, 193};

// The record is made on the first call and shared afterwards, so creating the list and saving its
// widths use the same description.
ListControlDesc& PlaceListRecord() {
  static ListControlDesc r = ListCtrlRecordMake("SetPlaceList", 6, 20101, kPlaceList, kPlaceWidths);
  return r;
}
ListControlDesc& SubPlaceListRecord() {
  static ListControlDesc r = ListCtrlRecordMake("RowTermSet", 4, 22661, kSubPlaceList, kSubPlaceWidths);
  return r;
}

// The lists of the open place dialogs (they nest: the choice opens the definition, the
// definition the order) and their tips.
struct PlaceDialogLists {
  HWND places = nullptr;
  HWND subPlaces = nullptr;
  ToolTipList tips{};
  // Owned here: the button does not delete a picture set with BM_SETIMAGE, so ListsEnd does.
  HBITMAP submenu = nullptr;
  // Set when a drag begins and cleared when ListCtrlDragMessage reports its end. While it is false
  // the dialogs leave mouse messages to default handling.
  bool dragging = false;
};
// Each nested dialog needs its own set, or closing the inner one would clear the handles and tips
// of the outer one.
PlaceDialogLists g_definition, g_order, g_choice;

// Only the definition dialog asks for the sub-place list. In the choice dialog the same control id
// is a plain list box, which must not be given report columns.
void ListsStart(HWND dialog, PlaceDialogLists& lists, bool subPlaces) {
  SetDlgSysMenu(dialog);
  ListDragCursorsLoad();
  lists.places = ListCtrlColumnsCreate(dialog, PlaceDialogResources(), &PlaceListRecord(), kUserListIni);
  if (subPlaces) lists.subPlaces = ListCtrlColumnsCreate(dialog, PlaceDialogResources(), &SubPlaceListRecord(), kUserListIni);
}

// Called from WM_DESTROY, which a parent gets before its children are destroyed, so the column
// widths can still be read from the lists. The reset at the end also clears the dragging flag and
// lets a later dialog start anew.
void ListsEnd(HWND dialog, PlaceDialogLists& lists) {
  DestroyToolTipWindow(&lists.tips, dialog);
  ListCtrlColumnWidthsSave(&lists.places, &PlaceListRecord(), kUserListIni);
  if (lists.subPlaces) ListCtrlColumnWidthsSave(&lists.subPlaces, &SubPlaceListRecord(), kUserListIni);
  if (lists.submenu) DeleteObject(lists.submenu);
  lists = PlaceDialogLists{};
}

void ListsDefaultWidths(const PlaceDialogLists& lists) {
  ListCtrlColumnWidthsSet(lists.places, kPlaceWidths, 6);
  if (lists.subPlaces) ListCtrlColumnWidthsSet(lists.subPlaces, kSubPlaceWidths, 4);
}

bool DragAllowed() {
  const Ell* ell = ModuleEll();
  // Dragging is allowed when there is no Ell record to forbid it.
  return ell ? ell->FieldDataWritable != 0 : true;
}

// The column of a list under the cursor, -1 past the last.
int ColumnUnderCursor(HWND list) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  // Adds up the column widths from the left edge until the cursor falls inside one. With widths 75
  // and 95, x = 100 lies between 75 and 170 and gives column 1. A width of 0 or less ends the
  // search.
  int left = 0;
  for (int c = 0; c < 8; ++c) {
    const int width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    if (width <= 0) break;
    if (at.x >= left && at.x < left + width) return c;
    left += width;
  }
  return -1;
}

// Record fields may fill their whole width without a closing zero, so the length is bounded by the
// width and not left to strlen.
std::string Stored(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

PlaceRecord* Current() { return CurrentPlaceRecord(); }
// Sub-places count from 0, while currentPlace counts from 1 with 0 for none. Code that turns
// currentPlace into a record index therefore subtracts 1.
int CurrentSub() { return PlaceEditor().currentSubPlace; }
bool SubValid() { return CurrentSub() >= 0 && CurrentSub() < kPlaceRails; }

void Beep() { MessageBeep(MB_OK); }

std::string ItemText(HWND dialog, int control, int size) {
  // Size counts characters; the extra byte takes the closing zero.
  std::vector<char> text(static_cast<size_t>(size) + 1, 0);
  GetDlgItemTextA(dialog, control, text.data(), size + 1);
  return text.data();
}

void PlaceListFill(HWND dialog) { PlaceRowsFill(GetDlgItem(dialog, kPlaceList), false); }

void PlaceRowRedraw(HWND dialog) {
  HWND list = GetDlgItem(dialog, kPlaceList);
  const PlaceRecord* r = Current();
  if (!list || !r) return;
  // A row number is a position in the order list, not a record index. With order {4, 0, 2} and
  // currentPlace 1, record 0 is sought and row 1 is rewritten.
  const std::vector<int> order = PlaceOrderList();
  for (size_t row = 0; row < order.size(); ++row)
    if (order[row] == PlaceEditor().currentPlace - 1)
      ReportRowSet(list, static_cast<int>(row), static_cast<int>(row), PlaceRowTexts(order[row], false), false);
}

// Sub-place rows are not reordered, so the sub-place number is also the row number.
void SubPlaceRowRedraw(HWND dialog, int sub) {
  HWND list = GetDlgItem(dialog, kSubPlaceList);
  const PlaceRecord* r = Current();
  if (!list || !r || sub < 0 || sub >= kPlaceRails) return;
  std::vector<std::string> texts;
  for (int c = 0; c < 4; ++c) texts.push_back(SubPlaceRowText(*r, sub, c));
  ReportRowSet(list, sub, sub, texts, false);
}

// Selecting a row sends notices to the dialog. PlaceEditorShow calls this with Showing set, so
// they are not taken for a user's choice.
void SubPlaceListFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kSubPlaceList);
  if (!list) return;
  const PlaceRecord* r = Current();
  SubPlaceRowsSet(list, r);
  ReportRowSelect(list, SubValid() ? CurrentSub() : 0);
  EnableWindow(list, r != nullptr);
}

// Fills the fields of one sub-place. Panels show their stored name; rails have none, so they get a
// numbered label in a disabled field. Callers must set Showing first, or the change notices would
// write the fields back into the record.
void SubPlaceFieldsShow(HWND dialog) {
  const PlaceRecord* r = Current();
  const int s = SubValid() ? CurrentSub() : 0;
  const bool panel = r && PlaceKindIsPanel(r->kind);
  if (r && panel) {
    SetDlgItemTextA(dialog, kSubPlaceName, Stored(r->railName[s], 16).c_str());
  } else {
    char label[32];
    std::snprintf(label, sizeof label, "%-2i.%s", s + 1, "léc.."_cp.c_str());
    SetDlgItemTextA(dialog, kSubPlaceName, label);
  }
  EnableWindow(GetDlgItem(dialog, kSubPlaceName), panel);
  SetDlgItemTextA(dialog, kStripName, r ? Stored(r->stripName[s], 16).c_str() : "");
  // The stored value is one less than the number shown: 0 appears as 1. SubPlaceFieldsCommit does
  // the reverse.
  SetDlgItemTextA(dialog, kFirstNumber, r ? std::to_string(r->railValue[s] + 1).c_str() : "");
  SetDlgItemTextA(dialog, kFunction, r ? PlaceFunction(*r, s).c_str() : "");
}

// While the dialog itself fills its fields, their change notices are not edits.
bool& Showing() {
  static bool showing = false;
  return showing;
}

// The name the place showed last: a refused name puts it back.
std::string& ShownName() {
  static std::string name;
  return name;
}

void Changed() { PlaceEditor().changed = 1; }

// Moves the place to another kind within the allowed steps. Typed fields are committed under the
// old kind, because SubPlaceFieldsCommit decides by the kind whether the name field counts, and
// PlaceEditorShow later overwrites the fields.
void KindSwitch(HWND dialog, int control) {
  PlaceRecord* r = Current();
  if (!r) return Beep();
  PlaceNameCommit(dialog);
  PlaceDescriptionCommit(dialog);
  SubPlaceFieldsCommit(dialog);
  uint8_t kind = r->kind;
  if (control == kPanelCheck) {
    // The panel box works on the "New" kinds alone; a small panel goes straight back to no panel,
    // and the other kinds are refused with a beep.
    if (kind == kPlaceNoPanelNew) kind = kPlacePanelNew;
    else if (kind == kPlacePanelNew || kind == kPlaceSmallPanelNew) kind = kPlaceNoPanelNew;
    else return Beep();
  } else {
    // Indexed by the present kind. Kinds 2 and 3 go to the small-panel kinds and 4 and 5 back to
    // the panel kinds, with "New" staying "New"; -1 refuses kinds 0 and 1. A change to the kind
    // numbers must be matched here.
    static const int8_t next[6] = {-1, -1, kPlaceSmallPanel, kPlaceSmallPanelNew, kPlacePanel, kPlacePanelNew};
    if (kind > 5 || next[kind] < 0) return Beep();
    kind = static_cast<uint8_t>(next[kind]);
  }
  r->kind = kind;
  Changed();
  PlaceEditorShow(dialog);
  PlaceRowRedraw(dialog);
}

void PlanToggle(HWND dialog) {
  PlaceRecord* r = Current();
  if (!r) return Beep();
  // The commits come first because PlaceEditorShow refills the fields from the record.
  PlaceNameCommit(dialog);
  PlaceDescriptionCommit(dialog);
  r->planned = r->planned ? 0 : 1;
  Changed();
  PlaceEditorShow(dialog);
  PlaceRowRedraw(dialog);
}

void RatingEdit(HWND dialog) {
  PlaceRecord* r = Current();
  if (!r || !r->planned) return Beep();
  // IPSet works on a copy, so the record and the changed flag are touched only when the box ends
  // with 1 and the value is really different.
  int32_t rating = r->protection;
  if (IPSet(dialog, kRatingButton, &rating) == 1 && rating != r->protection) {
    r->protection = rating;
    Changed();
  }
  PlaceEditorShow(dialog);
  PlaceRowRedraw(dialog);
}

void PlaceRowChosen(HWND dialog, int row) {
  const std::vector<int> order = PlaceOrderList();
  if (row < 0 || row >= static_cast<int>(order.size())) return;
  // Redrawing the list can report the row that is already current; without this test the fields
  // would be committed and reloaded for nothing.
  if (order[row] == PlaceEditor().currentPlace - 1) return;
  // All three commits write to the current place, so they have to run before currentPlace moves,
  // or the old place's text would land in the new one.
  SubPlaceFieldsCommit(dialog);
  PlaceNameCommit(dialog);
  PlaceDescriptionCommit(dialog);
  PlaceEditor().currentPlace = order[row] + 1;
  PlaceEditor().currentSubPlace = 0;
  PlaceOrderIndexBuild();
  PlaceEditorShow(dialog);
}

void SubPlaceRowChosen(HWND dialog, int row) {
  if (row < 0 || row >= kPlaceRails) return Beep();
  if (row == CurrentSub()) return;
  // Commits to the old sub-place before the number changes, for the same reason as in
  // PlaceRowChosen.
  SubPlaceFieldsCommit(dialog);
  PlaceEditor().currentSubPlace = row;
  Showing() = true;
  SubPlaceFieldsShow(dialog);
  Showing() = false;
}

// Typed text goes into the record at once; the name rule waits for the commit.
void FieldTyped(HWND dialog, int control, int code) {
  PlaceRecord* r = Current();
  if (!r || Showing()) return;
  if (control == kNameEdit) {
    // 17 characters make room for the leading "+" and a 16-character name. Typing "+X1" stores
    // "X1".
    std::string name = ItemText(dialog, kNameEdit, 17);
    if (!name.empty() && name[0] == '+') name.erase(0, 1);
    if (name != Stored(r->name, 16)) {
      RecordTextSet(r->name, name.c_str());
      Changed();
      PlaceRowRedraw(dialog);
    }
    return;
  }
  if (control == kDescription) {
    // The notice code is passed on because at CBN_SELCHANGE the edit part of a combo box does not
    // yet hold the newly chosen text.
    const std::string text = DialogComboText(dialog, kDescription, code, 32);
    if (text != Stored(r->description, 32)) {
      RecordTextSet(r->description, text.c_str());
      Changed();
      PlaceRowRedraw(dialog);
    }
    return;
  }
  SubPlaceFieldsCommit(dialog);
}

// Descriptions and functions have separate sections in the same file. The length 33 is the 32
// characters the combo boxes accept plus the closing zero.
void HistoryButton(HWND dialog, int control) {
  int changed = 0;
  if (control == kHistoryAdd) ComboHistoryWrite(dialog, kDescription, "PlaceNames", kHistoryFile, 33, &changed);
  if (control == kHistoryRemove) ComboHistoryRemoveText(dialog, kDescription, "PlaceNames", kHistoryFile, 33, &changed);
  if (control == kFunctionAdd) ComboHistoryWrite(dialog, kFunction, "RowFunctions", kHistoryFile, 33, &changed);
  if (control == kFunctionRemove) ComboHistoryRemoveText(dialog, kFunction, "RowFunctions", kHistoryFile, 33, &changed);
}

// Sets up the definition dialog: histories and length limits first, then the lists, then the
// values, and last the tips and the button picture. Histories, limits and values are redone on a
// second start, while the lists, tips and picture are not.
void DefinitionStart(HWND dialog) {
  ComboHistoryLoad(dialog, kDescription, "PlaceNames", kHistoryFile);
  ComboHistoryLoad(dialog, kFunction, "RowFunctions", kHistoryFile);
  SendDlgItemMessageA(dialog, kDescription, CB_LIMITTEXT, 32, 0);
  // One more than the 16 characters of a name, for the "+" shown before it.
  SendDlgItemMessageA(dialog, kNameEdit, EM_LIMITTEXT, 17, 0);
  SendDlgItemMessageA(dialog, kSubPlaceName, EM_LIMITTEXT, 16, 0);
  SendDlgItemMessageA(dialog, kStripName, EM_LIMITTEXT, 16, 0);
  SendDlgItemMessageA(dialog, kFirstNumber, EM_LIMITTEXT, 4, 0);
  SendDlgItemMessageA(dialog, kFunction, CB_LIMITTEXT, 32, 0);
  // A module's own procedure may start the dialog once more: its lists and tips are
  // made only once.
  const bool made = g_definition.places && IsWindow(g_definition.places) && GetParent(g_definition.places) == dialog;
  if (!made) {
    g_definition = PlaceDialogLists{};
    ListsStart(dialog, g_definition, true);
  }
  PlaceEditorShow(dialog);
  PlaceListFill(dialog);
  if (made) return;
  SetModulRc(ModuleResourceInstance());
  PlaceDialogLists& l = g_definition;
  SetToolTipWindow(&l.tips, dialog, kHistoryAdd, 15001, 1);
  SetToolTipWindow(&l.tips, dialog, kHistoryRemove, 15002, 1);
  SetToolTipWindow(&l.tips, dialog, kFunctionAdd, 15001, 1);
  SetToolTipWindow(&l.tips, dialog, kFunctionRemove, 15002, 1);
  SetToolTipWindow(&l.tips, dialog, kExportButton, 4605, 0);
  SetToolTipWindow(&l.tips, dialog, kImportButton, 4606, 0);
  SetToolTipWindow(&l.tips, dialog, kPatternButton, 22670, 0);
  SetToolTipWindow(&l.tips, dialog, kFieldButton, 4607, 0);
  SetToolTipWindow(&l.tips, dialog, kRatingButton, 1675, 0);
  // The submenu button shows its picture on the button face.
  l.submenu = LoadBitmapA(PlaceDialogResources(), "ButtonSubmenu");
  if (l.submenu) SendDlgItemMessageA(dialog, kPatternButton, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(l.submenu));
}

// The first title of the sub-place list names rails or panels by the place's kind.
void SubPlaceTitleSet(HWND dialog) {
  // At most 8 and 10 characters, loaded once.
  static char rails[16] = {}, panels[16] = {};
  // A non-empty rails text marks both titles as loaded. A failed load falls back to a built-in
  // text, so the block is not entered a second time.
  if (!rails[0]) {
    if (!ModuleResourceInstance() || LoadStringA(ModuleResourceInstance(), 22661, rails, 9) <= 0)
      std::snprintf(rails, sizeof rails, "%s", "Léc....."_cp.c_str());
    if (!ModuleResourceInstance() || LoadStringA(ModuleResourceInstance(), 22665, panels, 11) <= 0)
      std::snprintf(panels, sizeof panels, "%s", "Panel.....");
  }
  const PlaceRecord* r = Current();
  LVCOLUMNA column{};
  column.mask = LVCF_TEXT;
  // The static buffers remain valid while the control reads the title; without a current place the
  // rail title is used.
  column.pszText = (r && r->kind > kPlaceNoPanelNew) ? panels : rails;
  SendDlgItemMessageA(dialog, kSubPlaceList, LVM_SETCOLUMNA, 0, reinterpret_cast<LPARAM>(&column));
}

// A double click in the place list edits the cell under the cursor.
void PlaceCellEdit(HWND dialog) {
  switch (ColumnUnderCursor(GetDlgItem(dialog, kPlaceList))) {
    // The commands are posted, not called, so the double-click notice is finished before a dialog
    // opens or the list is redrawn.
    case 0: PostMessageA(dialog, WM_COMMAND, kFieldButton, 0); break;
    case 1: SetFocus(GetDlgItem(dialog, kNameEdit)); break;
    case 2: SetFocus(GetDlgItem(dialog, kDescription)); break;
    case 3: PostMessageA(dialog, WM_COMMAND, kPlanCheck, 0); break;
    case 4: PostMessageA(dialog, WM_COMMAND, kSmallPanelCheck, 0); break;
    case 5: PostMessageA(dialog, WM_COMMAND, kRatingButton, 0); break;
    default: break;
  }
}

void SubPlaceCellEdit(HWND dialog) {
  const PlaceRecord* r = Current();
  static const int controls[4] = {kSubPlaceName, kStripName, kFirstNumber, kFunction};
  const int column = ColumnUnderCursor(GetDlgItem(dialog, kSubPlaceList));
  if (column < 0 || column > 3) return;
  // Rails have no name of their own.
  if (column == 0 && !(r && PlaceKindIsPanel(r->kind))) return;
  SetFocus(GetDlgItem(dialog, controls[column]));
}

// Looks for the name in the current field only. Records with an order below 1 are passed over, and
// field 0 counts as field 1. The comparison stops at 16 characters, the width of the stored name.
bool PlaceNameTaken(const char* name) {
  for (int i = 0; i < Places().count; ++i) {
    const PlaceRecord& r = Places().records[i];
    const int field = r.field == 0 ? 1 : r.field;
    if (r.order >= 1 && field == FieldUnit().currentField && std::strncmp(r.name, name, 16) == 0) return true;
  }
  return false;
}

// The work of "VizazaveNameBox".
struct NewPlaceDraft {
  char name[17] = {};
  uint8_t kind = kPlaceNoPanelNew;
  int32_t protection = 0;
};

void RatingShow(HWND dialog, int control, int32_t rating, bool shown) {
  // The dash stays when no rating is to be shown.
  char text[8] = "-";
  if (shown) IPTextSet(rating, text, sizeof text);
  SetDlgItemTextA(dialog, control, text);
}

INT_PTR CALLBACK VizazaveNameDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer, so messages sent earlier must not use it.
  auto* d = reinterpret_cast<NewPlaceDraft*>(GetWindowLongPtrA(dialog, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      d = reinterpret_cast<NewPlaceDraft*>(lParam);
      SendDlgItemMessageA(dialog, kNameEdit, EM_LIMITTEXT, 16, 0);
      SetDlgItemTextA(dialog, kNameEdit, d->name);
      RatingShow(dialog, kRatingText, d->protection, true);
      CheckDlgButton(dialog, kPanelCheck, d->kind == kPlacePanelNew ? BST_CHECKED : BST_UNCHECKED);
      DialogPlaceRightOfAnchor(dialog);
      return TRUE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kNewPlaceHelpTopic);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kRatingEdit:
          IPSet(dialog, kRatingEdit, &d->protection);
          RatingShow(dialog, kRatingText, d->protection, true);
          return TRUE;
        case kPanelCheck:
          // The draft's kind is the source of truth, not the button: it is toggled first and the
          // check mark is then set from it.
          d->kind = d->kind == kPlacePanelNew ? kPlaceNoPanelNew : kPlacePanelNew;
          CheckDlgButton(dialog, kPanelCheck, d->kind == kPlacePanelNew ? BST_CHECKED : BST_UNCHECKED);
          SetDlgItemTextA(dialog, kPanelCheck, d->kind == kPlacePanelNew ? "Paneles.."_cp : "Nem paneles..."_cp);
          return TRUE;
        case IDOK:
          // The name is read only on OK; after Cancel the draft still has its earlier name.
          GetDlgItemTextA(dialog, kNameEdit, d->name, sizeof d->name);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      break;
  }
  return FALSE;
}

INT_PTR CALLBACK SzerhelyRendezDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      ListsStart(dialog, g_order, false);
      // Filling a list sends selection notices. In this dialog a selected row means a move, so
      // without the flag a refill would itself move places.
      Showing() = true;
      PlaceListFill(dialog);
      Showing() = false;
      return TRUE;
    }
    case WM_DESTROY:
      ListsEnd(dialog, g_order);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths) return FALSE;
      ListsDefaultWidths(g_order);
      return TRUE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kOrderHelpTopic);
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // Mouse messages matter only during a drag. ListCtrlDragMessage returns false while it goes
      // on; once it has ended, drop is the target row, or still -1 when there is none.
      if (!g_order.dragging) return FALSE;
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return TRUE;
      g_order.dragging = false;
      if (drop >= 0 && PlaceOrderMove(1, drop)) {
        Showing() = true;
        PlaceListFill(dialog);
        Showing() = false;
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->idFrom == static_cast<UINT_PTR>(kPlaceList) && n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      if (n && n->idFrom == static_cast<UINT_PTR>(kPlaceList) && n->code == LVN_BEGINDRAG) {
        if (DragAllowed()) {
          g_order.dragging = true;
          ListDragBegin(dialog, n->hwndFrom);
        }
        return TRUE;
      }
      const int row = ReportSelectedRow(lParam, kPlaceList);
      // Tested after the double-click and drag cases, which do not come from filling the list.
      if (Showing()) return TRUE;
      // The list follows the move; its numbers are given when the dialog ends.
      if (row >= 0 && PlaceOrderMove(1, row)) {
        Showing() = true;
        PlaceListFill(dialog);
        Showing() = false;
      }
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

void ChosenSubPlaceShow(HWND dialog) {
  HWND box = GetDlgItem(dialog, kSubPlaceList);
  SendMessageA(box, LB_RESETCONTENT, 0, 0);
  const PlaceRecord* r = Current();
  // With no place, or one of kind kPlaceNoPanel, there are no panels to pick, so the box is
  // disabled and both it and the chosen text are left empty.
  const bool rails = !r || r->kind == kPlaceNoPanel;
  EnableWindow(box, !rails);
  SetDlgItemTextA(dialog, kChosenSubPlace, "");
  if (!r || !(r->kind == kPlacePanel || r->kind == kPlaceSmallPanel)) return;
  // Names go in by index, empty ones included, because the dialog takes the list box's row number
  // as the sub-place number.
  for (int s = 0; s < kPlaceRails; ++s)
    SendMessageA(box, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Stored(r->railName[s], 16).c_str()));
  if (SubValid()) {
    SendMessageA(box, LB_SETCURSEL, static_cast<WPARAM>(CurrentSub()), 0);
    SetDlgItemTextA(dialog, kChosenSubPlace, Stored(r->railName[CurrentSub()], 16).c_str());
  }
}

}  // namespace

std::string PlaceRowText(const PlaceRecord& r, int column) {
  switch (column) {
    case 0: {
      const int field = r.field == 0 ? 1 : r.field;
      const std::string name = Stored(FieldDesignation(field), 16);
      return name.empty() ? std::string("ME??") : "=" + name;
    }
    case 1: return Stored(r.name, 16);
    case 2: {
      const std::string text = Stored(r.description, 32);
      return text.empty() ? std::string(kPlaceNoDescription) : text;
    }
    // The converted text is a temporary, but the returned string is built from it before the
    // temporary ends.
    case 3: return r.planned ? "Tervezett..." : "Megjelenített"_cp.c_str();
    case 4:
      return r.kind == kPlacePanel || r.kind == kPlacePanelNew ? "Paneles.."
             : r.kind == kPlaceSmallPanel || r.kind == kPlaceSmallPanelNew ? "Kispaneles...."
                                                                            : "Nem paneles...";
    case 5: {
      // The rating applies to planned places alone; others show a dash even if a value is stored.
      if (!r.planned) return "-";
      char text[8] = {};
      IPTextSet(r.protection, text, sizeof text);
      return text;
    }
  }
  return "";
}

// Text of one cell in the sub-place list, used for setting rows and for drawing them. For a rail,
// sub 0 gives the label " 1.léc.."; an empty strip name leaves just "-", and a stored first number
// of 100 reads 101. The caller must keep sub below kPlaceRails.
std::string SubPlaceRowText(const PlaceRecord& r, int sub, int column) {
  switch (column) {
    case 0: {
      if (PlaceKindIsPanel(r.kind)) return Stored(r.railName[sub], 16);
      char label[32];
      std::snprintf(label, sizeof label, "%2i.%s", sub + 1, "léc.."_cp.c_str());
      return label;
    }
    case 1: return "-" + Stored(r.stripName[sub], 16);
    case 2: return std::to_string(r.railValue[sub] + 1);
    case 3: return PlaceFunction(r, sub);
  }
  return "";
}

// Shows the current place in all fields and sets which controls are usable, or shows placeholders
// when there is none. It overwrites what has been typed, so handlers commit first, and it goes
// back to the first sub-place.
void PlaceEditorShow(HWND dialog) {
  Showing() = true;
  const PlaceRecord* r = Current();
  std::string field = "ME??";
  if (r) field = PlaceRowText(*r, 0);
  SetDlgItemTextA(dialog, kFieldButton, field.c_str());
  // Kept without the "+", so that PlaceNameCommit can compare it with the record and restore it.
  ShownName() = r ? Stored(r->name, 16) : "?????";
  SetDlgItemTextA(dialog, kNameEdit, ("+" + ShownName()).c_str());
  SetDlgItemTextA(dialog, kDescription, r ? PlaceRowText(*r, 2).c_str() : kPlaceNoDescription);
  const bool planned = r && r->planned;
  SetDlgItemTextA(dialog, kPlanCheck, planned ? "Tervezett..." : "Megjelenített"_cp.c_str());
  CheckDlgButton(dialog, kPlanCheck, planned ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, kRatingButton, r ? PlaceRowText(*r, 5).c_str() : "-");
  EnableWindow(GetDlgItem(dialog, kRatingButton), planned);
  const uint8_t kind = r ? r->kind : kPlaceNoPanel;
  const bool panel = PlaceKindIsPanel(kind);
  SetDlgItemTextA(dialog, kPanelCheck, panel ? "Paneles.." : "Nem paneles...");
  CheckDlgButton(dialog, kPanelCheck, panel ? BST_CHECKED : BST_UNCHECKED);
  // Enabled for the same kinds that KindSwitch accepts from the panel box; the two must be changed
  // together.
  EnableWindow(GetDlgItem(dialog, kPanelCheck),
               r && (kind == kPlaceNoPanelNew || kind == kPlacePanelNew || kind == kPlaceSmallPanelNew));
  const bool small = kind >= kPlaceSmallPanel;
  SetDlgItemTextA(dialog, kSmallPanelCheck, small ? "Kispaneles...." : panel ? "Paneles.." : "Nem paneles...");
  CheckDlgButton(dialog, kSmallPanelCheck, small ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kSmallPanelCheck), r && panel);
  for (int control : {kFieldButton, kNameEdit, kDescription, kPlanCheck, kPlaceList, kStripName, kFirstNumber,
                      kFunction, kFunctionRemove, kFunctionAdd, kHistoryAdd, kHistoryRemove})
    EnableWindow(GetDlgItem(dialog, control), r != nullptr);
  // Ordering makes sense only with two or more places.
  EnableWindow(GetDlgItem(dialog, kOrderButton), PlaceOrderList().size() > 1);
  if (HWND list = GetDlgItem(dialog, kSubPlaceList)) {
    LVCOLUMNA column{};
    column.mask = LVCF_TEXT;
    column.pszText = const_cast<char*>(panel ? "Panel....." : "Léc....."_cp.c_str());
    ListView_SetColumn(list, 0, &column);
  }
  // Reset before the fields and the list are shown, since both take the current sub-place from
  // here.
  PlaceEditor().currentSubPlace = 0;
  SubPlaceFieldsShow(dialog);
  SubPlaceListFill(dialog);
  // Showing is a plain flag, not a counter: after this call it is off even if the caller had set
  // it, so a caller that still needs it must set it again.
  Showing() = false;
  SubPlaceTitleSet(dialog);
}

// Checks and stores the typed name. Returns 0 when the name stands and 1 when it is refused or
// there is no current place; PlaceFieldMove stops on 1.
int PlaceNameCommit(HWND dialog) {
  PlaceRecord* r = Current();
  if (!r) return 1;
  char name[18] = {};
  std::snprintf(name, sizeof name, "%s", ItemText(dialog, kNameEdit, 17).c_str());
  if (PlaceNameRefused(dialog, PlaceEditor().currentPlace - 1, name)) {
    // FieldTyped has already written the typed characters into the record, so a refusal must
    // restore the record as well as the edit field.
    RecordTextSet(r->name, ShownName().c_str());
    Showing() = true;
    SetDlgItemTextA(dialog, kNameEdit, ("+" + ShownName()).c_str());
    Showing() = false;
    PlaceRowRedraw(dialog);
    return 1;
  }
  // The record may already hold the new name from typing. The comparison with ShownName still
  // catches that case, so the name to fall back on is brought up to date.
  if (Stored(r->name, 16) != name || ShownName() != name) {
    RecordTextSet(r->name, name);
    ShownName() = Stored(r->name, 16);
    Changed();
    PlaceRowRedraw(dialog);
  }
  return 0;
}

void PlaceDescriptionCommit(HWND dialog) {
  PlaceRecord* r = Current();
  // Nothing is stored when there is no current place or the order list is empty.
  if (!r || PlaceOrderList().empty()) return;
  const std::string text = ItemText(dialog, kDescription, 32);
  if (text == Stored(r->description, 32)) return;
  RecordTextSet(r->description, text.c_str());
  Changed();
  PlaceRowRedraw(dialog);
}

// Writes the sub-place fields into the record, comparing each one first so that only real
// differences set the changed flag and redraw the row. It works on the current sub-place and so
// must run before that number moves. FieldTyped also calls it on each edit.
void SubPlaceFieldsCommit(HWND dialog) {
  PlaceRecord* r = Current();
  if (!r || !SubValid()) return;
  const int s = CurrentSub();
  bool changed = false;
  // For rails the field shows a made-up label, which must not be stored as a name.
  if (PlaceKindIsPanel(r->kind)) {
    const std::string name = ItemText(dialog, kSubPlaceName, 16);
    if (name != Stored(r->railName[s], 16)) {
      RecordTextSet(r->railName[s], name.c_str());
      changed = true;
    }
  }
  const std::string strip = ItemText(dialog, kStripName, 16);
  if (strip != Stored(r->stripName[s], 16)) {
    RecordTextSet(r->stripName[s], strip.c_str());
    changed = true;
  }
  // atoi gives 0 for empty or non-numeric text, which the range test refuses along with numbers
  // above 8976; the old value then stays. Typing 101 stores 100.
  const int first = std::atoi(ItemText(dialog, kFirstNumber, 4).c_str());
  if (first >= 1 && first <= kFirstNumberHighest && first - 1 != r->railValue[s]) {
    r->railValue[s] = static_cast<int16_t>(first - 1);
    changed = true;
  }
  const std::string function = ItemText(dialog, kFunction, 32);
  if (function != PlaceFunction(*r, s)) {
    // The entry is cleared first so that no remains of a longer text stay. The copy brings no
    // closing zero of its own and can be 32 bytes long, so the entry must be at least that large.
    std::memset(r->railEntry[s], 0, sizeof r->railEntry[s]);
    std::memcpy(r->railEntry[s], function.data(), function.size());
    changed = true;
  }
  if (!changed) return;
  Changed();
  SubPlaceRowRedraw(dialog, s);
}

// Asks for a new place until the name is neither empty nor taken in the current field, or the user
// cancels. Returns 1 once the place exists and is current, and 0 otherwise.
int PlaceNewBox(HWND dialog) {
  NewPlaceDraft draft;
  // Set before the box opens: the box places itself beside this button while it starts.
  DialogAnchorControl() = GetDlgItem(dialog, kNewButton);
  for (;;) {
    if (DialogBoxParamA(ModuleResourceInstance(), "VizazaveNameBox", dialog, VizazaveNameDlg,
                        reinterpret_cast<LPARAM>(&draft)) != 1)
      return 0;
    if (draft.kind == kPlaceNoPanelNew) PlaceEditor().currentSubPlace = 0;
    if (!draft.name[0]) {
      ModuleMessageBox(dialog, 56, "", kStop, 0);
      continue;
    }
    if (PlaceNameTaken(draft.name)) {
      ModuleMessageBox(dialog, 57, draft.name, kStop, 0);
      continue;
    }
    break;
  }
  // The fields still belong to the previous place, so they are stored before the new one becomes
  // current.
  PlaceDescriptionCommit(dialog);
  SubPlaceFieldsCommit(dialog);
  NewPlace place;
  place.field = FieldUnit().currentField;
  place.kind = draft.kind;
  place.protection = draft.protection;
  place.planned = 1;
  place.name = draft.name;
  const int index = PlaceNewMake(dialog, place);
  // A negative index means no place was made; the current place is left as it was.
  if (index < 0) return 0;
  // The record index counts from 0 and currentPlace from 1, so index 4 becomes place 5.
  PlaceEditor().currentPlace = index + 1;
  PlaceEditor().currentSubPlace = 0;
  PlaceOrderIndexBuild();
  PlaceEditorShow(dialog);
  PlaceListFill(dialog);
  Changed();
  return 1;
}

int PlaceOrderBox(HWND dialog) {
  // Cleared before the box runs, so that it tells only of moves made in this run.
  PlaceEditor().orderMoved = 0;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SzerhelyRendezBox", dialog, SzerhelyRendezDlg, 0);
  // Moves take effect while the box is open, so the order is renumbered even after Cancel if
  // something moved.
  if (result == 1 || PlaceEditor().orderMoved) {
    PlaceOrderRenumber();
    PlaceEditorShow(dialog);
  }
  return static_cast<int>(result);
}

// The place goes to another field: not when a place of that field already has its
// name, nor while its own field's cables still end at it.
void PlaceFieldChange(HWND dialog) { PlaceFieldMove(dialog, true); }

void PlaceFieldMove(HWND dialog, bool keepCabledLastPlace) {
  PlaceRecord* r = Current();
  if (!r) return;
  // Field 0 is treated as field 1, as in PlaceNameTaken, so choosing 1 for such a place counts as
  // no change.
  const int field = r->field == 0 ? 1 : r->field;
  const int chosen = FieldSelectDlg(dialog, 0, 0, field);
  if (chosen < 1 || chosen == field) return;
  // The typed name is settled first, because it is the one to be checked in the target field; a
  // refused name ends the move.
  if (PlaceNameCommit(dialog) != 0) return;
  r = Current();
  if (!r) return;
  const int index = PlaceEditor().currentPlace - 1;
  // Two places of one field may not share a name. The place's own index goes along with the chosen
  // field and the name.
  if (PlaceNameTakenInField(chosen, index, Stored(r->name, 16).c_str())) {
    ModuleMessageBox(dialog, 57, Stored(r->name, 16).c_str(), kStop, 0);
    return;
  }
  // The cable test applies only when the caller asks for it and a field is current;
  // PlaceFieldChange does ask. The message names the old field with its number, in the form "=A1,
  // [3]".
  if (keepCabledLastPlace && FieldUnit().currentField > 0 && PlaceCableFileInUse(index)) {
    char text[64];
    std::snprintf(text, sizeof text, "=%s, [%i]", Stored(FieldDesignation(field), 16).c_str(), field);
    ModuleMessageBox(dialog, 445, text, kStop, 0);
    return;
  }
  r->field = static_cast<uint8_t>(chosen);
  Changed();
  // Stores the typed description before PlaceEditorShow refills the field.
  PlaceDescriptionCommit(dialog);
  PlaceEditorShow(dialog);
  PlaceRowRedraw(dialog);
}

// Edits go into the place model while the dialog is open. The dialog itself undoes nothing: it
// ends with 1 or 0, and MountingPlacesEditBox then keeps or rolls back the changes.
INT_PTR CALLBACK SzerhelyMegadDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_definition.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      DefinitionStart(dialog);
      return TRUE;
    case WM_DESTROY:
      ListsEnd(dialog, g_definition);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths) return FALSE;
      ListsDefaultWidths(g_definition);
      return TRUE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kDefinitionHelpTopic);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kSubPlaceList) return FALSE;
      // currentPlace - 1 is -1 when there is no place; the drawing then paints just the
      // background.
      DrawPlaceListRow(item, &SubPlaceListRecord(), Places().records.data(), PlaceEditor().currentPlace - 1);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!g_definition.dragging) return FALSE;
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return TRUE;
      g_definition.dragging = false;
      if (drop >= 0 && PlaceOrderDrop(drop)) {
        Changed();
        Showing() = true;
        PlaceListFill(dialog);
        Showing() = false;
      }
      return TRUE;
    }
    case WM_NOTIFY: {
      // Filling the lists raises selection notices too; they must not change the current place.
      if (Showing()) return TRUE;
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->code == NM_DBLCLK) {
        if (n->idFrom == static_cast<UINT_PTR>(kPlaceList)) PlaceCellEdit(dialog);
        if (n->idFrom == static_cast<UINT_PTR>(kSubPlaceList)) SubPlaceCellEdit(dialog);
        return TRUE;
      }
      if (n && n->code == LVN_BEGINDRAG && n->idFrom == static_cast<UINT_PTR>(kPlaceList)) {
        if (DragAllowed()) {
          g_definition.dragging = true;
          ListDragBegin(dialog, n->hwndFrom);
        }
        return TRUE;
      }
      // Both lists report through this message; a negative row means the notice is not a selection
      // in that list.
      const int placeRow = ReportSelectedRow(lParam, kPlaceList);
      if (placeRow >= 0) PlaceRowChosen(dialog, placeRow);
      const int subRow = ReportSelectedRow(lParam, kSubPlaceList);
      if (subRow >= 0) SubPlaceRowChosen(dialog, subRow);
      return TRUE;
    }
    case WM_COMMAND: {
      const int control = LOWORD(wParam), code = HIWORD(wParam);
      switch (control) {
        case kNameEdit:
        case kSubPlaceName:
        case kStripName:
        case kFirstNumber:
          // Only the change notice counts; focus and other notices of the same field are
          // swallowed.
          if (code == EN_CHANGE) FieldTyped(dialog, control, code);
          return TRUE;
        case kDescription:
        case kFunction:
          if (code == CBN_EDITCHANGE || code == CBN_SELCHANGE) FieldTyped(dialog, control, code);
          return TRUE;
        case kPlanCheck: PlanToggle(dialog); return TRUE;
        case kFieldButton: PlaceFieldChange(dialog); return TRUE;
        case kPanelCheck:
        case kSmallPanelCheck: KindSwitch(dialog, control); return TRUE;
        case kRatingButton: RatingEdit(dialog); return TRUE;
        case kOrderButton:
          // Ordering can end with PlaceEditorShow, which refills the fields, so the typed name and
          // description are stored before it.
          PlaceNameCommit(dialog);
          PlaceDescriptionCommit(dialog);
          PlaceOrderBox(dialog);
          PlaceListFill(dialog);
          return TRUE;
        case kNewButton: PlaceNewBox(dialog); return TRUE;
        case kPatternButton:
          // The typed sub-place fields are stored before the pattern box runs, as a success
          // reloads them from the record.
          SubPlaceFieldsCommit(dialog);
          if (TerminalPatternBoxRun(dialog)) PlaceEditorShow(dialog);
          return TRUE;
        case kExportButton: PlaceListFileExport(dialog); return TRUE;
        case kImportButton:
          if (PlaceListFileImport(dialog)) {
            PlaceEditorShow(dialog);
            PlaceListFill(dialog);
          }
          return TRUE;
        case kHistoryAdd:
        case kHistoryRemove:
        case kFunctionAdd:
        case kFunctionRemove: HistoryButton(dialog, control); return TRUE;
        case kHelpCommand: LogicalHelpShow(GetDesktopWindow(), kDefinitionHelpTopic); return TRUE;
        case IDOK:
          // Typed values are stored once more before closing. A refused name does not keep the
          // dialog open; the last shown name is put back and the dialog ends.
          PlaceNameCommit(dialog);
          SubPlaceFieldsCommit(dialog);
          PlaceDescriptionCommit(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

// Lets the user pick a place and, for panels, a sub-place. Picks go straight into currentPlace and
// currentSubPlace; SelectMountingPlaceBox passes them on only after the dialog has ended with OK.
INT_PTR CALLBACK SzerhelyKivDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_choice.tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      ListsStart(dialog, g_choice, false);
      Showing() = true;
      PlaceListFill(dialog);
      Showing() = false;
      ChosenSubPlaceShow(dialog);
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&g_choice.tips, dialog, kDefineButton, 4604, 0);
      return TRUE;
    }
    case WM_DESTROY:
      ListsEnd(dialog, g_choice);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths) return FALSE;
      ListsDefaultWidths(g_choice);
      return TRUE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kChoiceHelpTopic);
      return TRUE;
    case WM_NOTIFY: {
      if (Showing()) return TRUE;
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n && n->idFrom == static_cast<UINT_PTR>(kPlaceList) && n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      const int row = ReportSelectedRow(lParam, kPlaceList);
      const std::vector<int> order = PlaceOrderList();
      // The row is turned into a record index through the order list, and a notice for the place
      // that is already current is ignored.
      if (row >= 0 && row < static_cast<int>(order.size()) && order[row] != PlaceEditor().currentPlace - 1) {
        PlaceEditor().currentPlace = order[row] + 1;
        PlaceEditor().currentSubPlace = 0;
        PlaceOrderIndexBuild();
        ChosenSubPlaceShow(dialog);
      }
      return TRUE;
    }
    case WM_COMMAND: {
      const int control = LOWORD(wParam), code = HIWORD(wParam);
      if (control == kSubPlaceList && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        const int sub = static_cast<int>(SendDlgItemMessageA(dialog, kSubPlaceList, LB_GETCURSEL, 0, 0));
        // LB_GETCURSEL gives -1 when nothing is selected, which is refused here.
        if (sub < 0 || sub >= kPlaceRails) {
          Beep();
          return TRUE;
        }
        PlaceEditor().currentSubPlace = sub;
        ChosenSubPlaceShow(dialog);
        if (code == LBN_DBLCLK) EndDialog(dialog, 1);
        return TRUE;
      }
      if (control == kDefineButton) {
        // The definition dialog runs on top of this one and may add, rename or reorder places, so
        // list, order index and chosen sub-place are all rebuilt afterwards.
        MountingPlacesEditBox(dialog);
        Showing() = true;
        PlaceListFill(dialog);
        Showing() = false;
        PlaceOrderIndexBuild();
        ChosenSubPlaceShow(dialog);
        return TRUE;
      }
      if (control == IDOK || control == IDCANCEL) {
        EndDialog(dialog, control == IDOK ? 1 : 0);
        return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

// Draws one row of the sub-place list by hand: background first, then the four cells with their
// separators. Requests for another control or control type are ignored, and a row without a
// current place gets its background only.
void DrawPlaceListRow(const DRAWITEMSTRUCT* item, ListControlDesc* record, const PlaceRecord* places, int index) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int>(item->CtlID) != record->controlId) return;
  HDC dc = item->hDC;
  const RECT row = item->rcItem;
  const bool current = places && index >= 0 && index < Places().count;
  const bool anyPlace = !PlaceOrderList().empty();
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (selected) {
    // Colour values are stored as blue, green, red, so 0x7F0000 is a dark blue. A selected row is
    // grey with black text when there is no place to work on.
    back = current && anyPlace ? 0x7F0000 : 0x929292;
    fore = current && anyPlace ? RGB(255, 255, 255) : RGB(0, 0, 0);
  } else if ((item->itemState & ODS_FOCUS) || !current) {
    // Grey marks a row that has the focus without being selected, and each unselected row when
    // there is no current place.
    back = 0xC0C0C0;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  // The brush is made anew for each row, so it must be deleted here, or drawing would use up GDI
  // handles.
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  const int sub = static_cast<int>(item->itemID);
  if (!current || sub < 0 || sub >= kPlaceRails) return;
  const PlaceRecord& place = places[index];
  int left = row.left;
  for (int c = 0; c < 4; ++c) {
    const int width = static_cast<int>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0));
    RECT cell{left, row.top, left + width, row.bottom};
    // Rail labels are generated and cannot be edited, so their cell gets its own grey, except in a
    // selected row, where the selection colour has to stay visible.
    if (c == 0 && !PlaceKindIsPanel(place.kind) && !selected) {
      HBRUSH railBack = CreateSolidBrush(0xE6E6E6);
      FillRect(dc, &cell, railBack);
      DeleteObject(railBack);
    }
    RECT text{cell.left + 2, cell.top, cell.right - 2, cell.bottom};
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%s", SubPlaceRowText(place, sub, c).c_str());
    TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &text,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    // A two-pixel bar at the right edge parts the first three columns; the last has no neighbour
    // to part from.
    if (c < 3) {
      HBRUSH separator = CreateSolidBrush(0xBEBEBE);
      const RECT bar{cell.right - 2, cell.top, cell.right, cell.bottom};
      FillRect(dc, &bar, separator);
      DeleteObject(separator);
    }
    left += width;
  }
}

void PlaceDefinitionListRefill(HWND dialog) {
  // PlaceEditorShow clears the flag itself and sets it again for its own work, so the list is
  // filled under a separate setting.
  Showing() = true;
  PlaceListFill(dialog);
  Showing() = false;
  PlaceEditorShow(dialog);
}

// Runs the definition dialog as one transaction over the places. A caller may give its own
// template and procedure; null picks the standard ones. Returns -1 when editing could not begin
// and 0 otherwise, so the return value does not tell OK from Cancel.
int MountingPlacesEditBox(HWND parent, const char* templateName, DLGPROC procedure) {
  if (!PlaceEditBegin()) return -1;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), templateName ? templateName : "SzerhelyMegadBox",
                                         parent, procedure ? procedure : SzerhelyMegadDlg, 0);
  // Anything but 1 rolls back, including a dialog that could not be created.
  if (result == 1)
    PlaceEditCommit();
  else
    PlaceEditRollback();
  RowTemplatesFree();
  return 0;
}

// Takes the position before the dialog and gives it back afterwards in each case, whether the edit
// was kept or rolled back.
void ChooseCurrentMountingPlace(const char* templateName, DLGPROC procedure) {
  PlacePositionTake();
  MountingPlacesEditBox(ModuleMainWindow(), templateName, procedure);
  PlacePositionGive();
}

int SelectMountingPlaceBox(HWND parent) {
  PlacePositionTake();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SzerhelyKivBox", parent, SzerhelyKivDlg, 0);
  // Cancel leaves before PlacePositionGive, so a place picked in the dialog is not passed on.
  if (result == 0) return 0;
  // OK is possible with an empty list, so it is checked that a place exists and that its number
  // lies within 1 to kPlaceMaximum.
  if (PlaceOrderList().empty() || PlaceEditor().currentPlace < 1 || PlaceEditor().currentPlace > kPlaceMaximum) {
    ModuleMessageBox(parent, 58, "", kStop, 0);
    return 0;
  }
  PlacePositionGive();
  return static_cast<int>(result);
}

}  // namespace modulelib
