// The terminal strip function template dialogs: "TerminalPatternBox" with the places
// and their template relation, and "TerminalStandardBox" with the lettered templates.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/list_editors.h"
#include "moduleentry/module_entry.h"
#include "plans/mounting_places.h"
#include "plans/place_dialogs.h"
#include "plans/report_lists.h"
#include "place_list_rows.h"
#include "../model/row_templates.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

// kStore and kApply are button ids in both dialogs and start a different step in each: the pattern
// box opens the template box with them, the template box writes or reads the templates. Each
// dialog procedure therefore handles them by itself.
constexpr int kPlaceList = 10201, kSubPlaceList = 10207, kMarkText = 13107, kClear = 1513, kCopy = 1515,
              kStore = 32101, kApply = 32102;
// Index c is at once the column asked from SubPlaceRowText and the slot in this array, so the
// order of the ids must follow the order of the columns.
constexpr int kSubPlaceFields[4] = {32111, 32112, 32113, 32114};
constexpr int kTemplateList = 1651;
// Item data of the extra row that offers a new template. Template rows carry their index, counted
// from 0, so this value must stay outside the range of template indexes: drawing and selection
// tell the rows apart by it alone.
constexpr int kNewTemplateRow = 32000;
constexpr int kDefaultWidths = 1006, kHelpCommand = 2082;
constexpr int kPatternHelpTopic = 263, kEditHelpTopic = 265, kSelectHelpTopic = 266;
// Start widths, used when the list record is made and set again on the kDefaultWidths system
// command. The number of entries must agree with the column count passed at both places.
constexpr int32_t kPlaceWidths[7] = {75, 95, 240, 90, 80, 40, 56};
constexpr int32_t kSubPlaceWidths[4] = {48, 76, 44, 194};
constexpr int32_t kTemplateWidths[2] = {70, 452};

// The record is made at the first call and outlives the dialog, so a later opening works on the
// same object. Callers get a reference and may write to it.
ListControlDesc& PlaceListRecord() {
  static ListControlDesc r = ListCtrlRecordMake("SetPlaceListT", 7, 22681, kPlaceList, kPlaceWidths);
  return r;
}
ListControlDesc& SubPlaceListRecord() {
  static ListControlDesc r = ListCtrlRecordMake("RowTermSetT", 4, 22661, kSubPlaceList, kSubPlaceWidths);
  return r;
}
ListControlDesc& TemplateListRecord() {
  static ListControlDesc r = ListCtrlRecordMake("SetRowTemplate", 2, 22691, kTemplateList, kTemplateWidths);
  return r;
}

// What the pattern dialog started from, and its lists.
struct PatternRun {
  // Edits go straight into Places(), so this copy of the records in use serves two ends:
  // RecordsDiffer compares against it, and TerminalPatternBoxRun puts it back when the dialog is
  // not confirmed.
  std::vector<PlaceRecord> backup;
  HWND places = nullptr;
  HWND subPlaces = nullptr;
  ToolTipList tips{};
  // Set while the code itself fills a list. PatternNotify then swallows the notifications, which
  // would otherwise be taken for a choice of the user and change the current place or sub-place.
  bool filling = false;
};

// The counts are compared first, then the raw bytes of the saved records, so bytes behind the end
// of a text count as a difference too. With no places on either side the result is false.
bool RecordsDiffer(const PatternRun& run) {
  const PlaceStore& s = Places();
  return static_cast<size_t>(s.count) != run.backup.size() ||
         std::memcmp(run.backup.data(), s.records.data(), sizeof(PlaceRecord) * run.backup.size()) != 0;
}

// Turns the selected rows into zero-based record indexes. Rows stand in display order, so each
// goes through PlaceOrderList: with order {4, 0, 2} and rows 0 and 2 selected the result is {4,
// 2}. Without a selection the vector is empty and the loops of the callers do nothing.
std::vector<int> SelectedPlaces(HWND dialog) {
  std::vector<int> places;
  HWND list = GetDlgItem(dialog, kPlaceList);
  const std::vector<int> order = PlaceOrderList();
  // The search starts at -1 so that row 0 is included, and goes on from the last hit until -1
  // comes back. A row beyond the order list is skipped.
  for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0; row = ListView_GetNextItem(list, row, LVNI_SELECTED))
    if (row < static_cast<int>(order.size())) places.push_back(order[row]);
  return places;
}

const PlaceRecord* CurrentPlace() { return CurrentPlaceRecord(); }

// Without a current place, or with a sub-place outside 0 to kPlaceRails - 1, all four fields are
// emptied, so that texts of the former choice do not stay on show.
void SubPlaceFieldsShow(HWND dialog) {
  const PlaceRecord* place = CurrentPlace();
  const int sub = PlaceEditor().currentSubPlace;
  for (int c = 0; c < 4; ++c)
    SetDlgItemTextA(dialog, kSubPlaceFields[c],
                    place && sub >= 0 && sub < kPlaceRails ? SubPlaceRowText(*place, sub, c).c_str() : "");
}

// Rebuilds the rail rows from the current place and selects the current sub-place again. Changing
// the rows can raise list notifications, so a caller that must not react to them sets filling
// around the call.
void SubPlaceRowsFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kSubPlaceList);
  if (!list) return;
  const PlaceRecord* place = CurrentPlace();
  if (place) SubPlaceRowsSet(list, place);
  else ListView_DeleteAllItems(list);
  const int sub = PlaceEditor().currentSubPlace;
  if (place && sub >= 0 && sub < kPlaceRails) ReportRowSelect(list, sub);
}

// Common last step after the places or templates may have changed. The marks are built before the
// mark text is read from them, and OK is enabled only while the records differ from the backup.
void MarksShow(HWND dialog, PatternRun& run) {
  run.filling = true;
  PlaceTemplateMarksBuild(dialog);
  PlaceRowsFill(GetDlgItem(dialog, kPlaceList), true);
  // currentPlace counts from 1, records and marks from 0. A currentPlace of 0 gives -1 here, and
  // the mark text falls back to a dash.
  const int index = PlaceEditor().currentPlace - 1;
  SetDlgItemTextA(dialog, kMarkText,
                  index >= 0 && index < Places().count ? PlaceTemplateMarkText(RowTemplates().marks[index]).c_str() : " -");
  EnableWindow(GetDlgItem(dialog, IDOK), RecordsDiffer(run));
  run.filling = false;
}

bool HasFunctions(const PlaceRecord& place) {
  for (int k = 0; k < kPlaceRails; ++k)
    if (!PlaceFunction(place, k).empty()) return true;
  return false;
}

// Empties the texts of the selected places in the store at once, without a question. Leaving the
// pattern box with Cancel is the way back, through the backup.
void FunctionsClear(HWND dialog, PatternRun& run) {
  for (int index : SelectedPlaces(dialog)) PlaceFunctionsClear(Places().records[index]);
  SubPlaceRowsFill(dialog);
  MarksShow(dialog, run);
}

// Spreads the rail texts of the current place over the other selected places. The texts are
// collected into a local array before the first write and the current place is skipped, so the
// source keeps its own texts. Without a current place nothing happens.
void FunctionsCopy(HWND dialog, PatternRun& run) {
  const PlaceRecord* current = CurrentPlace();
  if (!current) return;
  const PlaceRecord source = *current;
  char texts[kPlaceRails][38] = {};
  // Each rail gives a fixed kRowFunctionChars bytes, whatever the length of its text, so that
  // constant must not exceed the 38 bytes of a slot.
  for (int k = 0; k < kPlaceRails; ++k) std::memcpy(texts[k], source.railEntry[k], kRowFunctionChars);
  for (int index : SelectedPlaces(dialog))
    if (index != PlaceEditor().currentPlace - 1) PlaceFunctionsTake(Places().records[index], texts);
  SubPlaceRowsFill(dialog);
  MarksShow(dialog, run);
}

// The menu is built anew for each right click because its grey items depend on the selection:
// copying needs a current place with texts and another selected place, clearing needs a text in at
// least one selected place. The choice comes back as WM_COMMAND with kCopy or kClear and runs the
// branches of the dialog procedure.
void PatternPopupMenu(HWND dialog) {
  const PlaceRecord* current = CurrentPlace();
  const std::vector<int> selected = SelectedPlaces(dialog);
  bool otherSelected = false, selectedHaveTexts = false;
  for (int index : selected) {
    otherSelected |= index != PlaceEditor().currentPlace - 1;
    selectedHaveTexts |= HasFunctions(Places().records[index]);
  }
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool copyOff = !current || !HasFunctions(*current) || !otherSelected;
  AppendMenuA(menu, MF_STRING | (copyOff ? MF_GRAYED : 0), kCopy,
              "Az aktív szereléshely sorkapocsléc funkcióleírásának másolása valamennyi kijelölt szereléshelyhez"_cp);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuA(menu, MF_STRING | (selectedHaveTexts ? 0 : MF_GRAYED), kClear,
              "Valamennyi kijelölt szereléshely sorkapocsléc funkcióleírásának törlése"_cp);
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

// Another place row chosen: it becomes the current place with its sub-places.
void PlaceChosen(HWND dialog, PatternRun& run, int row) {
  const std::vector<int> order = PlaceOrderList();
  if (row < 0 || row >= static_cast<int>(order.size())) return;
  // The focus can return to the row that is current already; leaving here spares the rebuild and
  // keeps the chosen sub-place fields as they are.
  if (order[row] == PlaceEditor().currentPlace - 1) return;
  // With order[2] = 5, choosing row 2 makes currentPlace 6, while the record and mark index stays
  // 5. The order index is rebuilt after this assignment so that it works with the new place.
  PlaceEditor().currentPlace = order[row] + 1;
  PlaceOrderIndexBuild();
  const int index = PlaceEditor().currentPlace - 1;
  SetDlgItemTextA(dialog, kMarkText, PlaceTemplateMarkText(RowTemplates().marks[index]).c_str());
  // Whether the texts can be stored as a template depends on the place just chosen, so the button
  // is set again at each change.
  EnableWindow(GetDlgItem(dialog, kStore), ActivePlaceFunctionsStorable());
  run.filling = true;
  SubPlaceRowsFill(dialog);
  run.filling = false;
  SubPlaceFieldsShow(dialog);
}

// Places react to the focus, sub-places to the selection. Several places can be selected for
// copying and clearing, but the one with the focus is the current place.
INT_PTR PatternNotify(HWND dialog, PatternRun& run, const NMHDR* n) {
  if (run.filling) return TRUE;
  if (n->idFrom == static_cast<UINT_PTR>(kPlaceList)) {
    switch (n->code) {
      case LVN_KEYDOWN: {
        const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey;
        if (key == VK_DELETE) FunctionsClear(dialog, run);
        if (key == VK_INSERT) FunctionsCopy(dialog, run);
        // Selecting row by row sends LVN_ITEMCHANGED for the rows, but their focus bit does not
        // change, so the current place stays where it is.
        if (key == 'A' && (GetKeyState(VK_CONTROL) & 0x8000)) {
          const int rows = ListView_GetItemCount(run.places);
          for (int row = 0; row < rows; ++row) ListView_SetItemState(run.places, row, LVIS_SELECTED, LVIS_SELECTED);
        }
        return TRUE;
      }
      case NM_RCLICK: PatternPopupMenu(dialog); return TRUE;
      case LVN_ITEMCHANGED: {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        // Counts just the moment when the focus arrives: the bit is missing in the old state and
        // present in the new one. The row losing the focus and plain selection changes pass
        // without effect.
        if ((change->uNewState & LVIS_FOCUSED) && !(change->uOldState & LVIS_FOCUSED))
          PlaceChosen(dialog, run, change->iItem);
        return TRUE;
      }
    }
    return FALSE;
  }
  if (n->idFrom == static_cast<UINT_PTR>(kSubPlaceList) && n->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
    if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return TRUE;
    // Rows past the last rail have no sub-place behind them: the beep answers and the current
    // sub-place stays.
    if (change->iItem > kPlaceRails - 1) return MessageBeep(MB_OK), TRUE;
    PlaceEditor().currentSubPlace = change->iItem;
    SubPlaceFieldsShow(dialog);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK TerminalPatternDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_INITDIALOG stores the PatternRun pointer in DWLP_USER. Messages that arrive before it find
  // null here, which is why the tool tip call and several branches test run first.
  auto* run = reinterpret_cast<PatternRun*>(GetWindowLongPtrA(dialog, DWLP_USER));
  if (run && DialogToolTipMessage(&run->tips, dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      run = reinterpret_cast<PatternRun*>(lParam);
      DialogPlaceBelowAnchor(dialog);
      SetDlgSysMenu(dialog);
      run->places = ListCtrlColumnsCreate(dialog, PlaceDialogResources(), &PlaceListRecord(), kUserListIni);
      run->subPlaces = ListCtrlColumnsCreate(dialog, PlaceDialogResources(), &SubPlaceListRecord(), kUserListIni);
      run->filling = true;
      SubPlaceRowsFill(dialog);
      run->filling = false;
      MarksShow(dialog, *run);
      SubPlaceFieldsShow(dialog);
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&run->tips, dialog, kApply, 22672, 0);
      SetToolTipWindow(&run->tips, dialog, kStore, 22671, 0);
      return TRUE;
    }
    case WM_NOTIFY:
      return run ? PatternNotify(dialog, *run, reinterpret_cast<const NMHDR*>(lParam)) : FALSE;
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), kPatternHelpTopic);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths || !run) return FALSE;
      ListCtrlColumnWidthsSet(run->places, kPlaceWidths, 7);
      ListCtrlColumnWidthsSet(run->subPlaces, kSubPlaceWidths, 4);
      return TRUE;
    case WM_DESTROY:
      if (!run) return FALSE;
      DestroyToolTipWindow(&run->tips, dialog);
      // The list controls still exist during WM_DESTROY, so the widths the user dragged can be
      // read from them. The run lives on the stack of TerminalPatternBoxRun until the modal call
      // returns.
      ListCtrlColumnWidthsSave(&run->places, &PlaceListRecord(), kUserListIni);
      ListCtrlColumnWidthsSave(&run->subPlaces, &SubPlaceListRecord(), kUserListIni);
      return TRUE;
    case WM_COMMAND: {
      const int control = LOWORD(wParam);
      switch (control) {
        case kClear: FunctionsClear(dialog, *run); return TRUE;
        case kCopy: FunctionsCopy(dialog, *run); return TRUE;
        case kStore:
        case kApply:
          // The anchor must be set before the template box opens, since its WM_INITDIALOG places
          // the window beside this control. kStore opens the box for editing, kApply for choosing
          // a template.
          DialogAnchorControl() = GetDlgItem(dialog, control);
          TerminalStandardBoxRun(dialog, control == kStore ? 1 : 0);
          run->filling = true;
          SubPlaceRowsFill(dialog);
          run->filling = false;
          MarksShow(dialog, *run);
          return TRUE;
        case kHelpCommand: LogicalHelpShow(GetDesktopWindow(), kPatternHelpTopic); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      break;
    }
  }
  return FALSE;
}

// The template dialog's state while it is open.
struct StandardRun {
  HWND list = nullptr;
  ToolTipList tips{};
  bool dragging = false;
  bool newRowShown = false;
  bool filling = false;
};
// One instance serves the box, its notifications and the row drawing, so the box cannot be open
// twice at a time. It is not cleared on closing: TerminalStandardBoxRun still reads newRowShown
// after the dialog has ended.
StandardRun g_standard;

// Takes the text from the base resource of the host if there is one, else from the module's own,
// and falls back to the literal when loading fails. The filled static buffer is reused, so the
// returned pointer stays valid between calls.
const char* NewTemplateText() {
  // At most 40 characters, loaded once.
  static char text[48] = {};
  if (!text[0]) {
    char loaded[48] = {};
    const ApplDllVezMu* host = ModuleHost();
    HINSTANCE source = host && host->BaseResourceInstance ? host->BaseResourceInstance : ModuleResourceInstance();
    if (!source || LoadStringA(source, 259, loaded, 41) <= 0)
      std::snprintf(loaded, sizeof loaded, "%s", "Új sablon megadása. /Double, Insert/...."_cp.c_str());
    std::memcpy(text, loaded, sizeof text);
  }
  return text;
}

// OK needs something to hand over: a template to choose in selection mode, a changed set in edit
// mode, or a place about to replace a template. That last case shows no change yet, as the texts
// go in after the dialog closes; with three templates it covers indexes 1 and 2, not 0.
void StandardOkEnable(HWND dialog) {
  const RowTemplateState& s = RowTemplates();
  const bool overwrite = !s.selectionMode && g_standard.newRowShown && s.current >= 1 && s.working &&
                         s.current < s.working->count;
  const bool on = s.selectionMode ? s.working && s.working->count > 0 : RowTemplatesChanged() || overwrite;
  EnableWindow(GetDlgItem(dialog, IDOK), on);
}

// Rebuilds the rows from the working set and works out newRowShown and the OK button with them. It
// has to run after each insert, delete, move or read, because the rows hold template indexes that
// these steps shift.
void TemplateRowsFill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kTemplateList);
  const RowTemplateState& s = RowTemplates();
  const RowTemplateSet* set = s.working.get();
  g_standard.filling = true;
  ListView_DeleteAllItems(list);
  g_standard.newRowShown = false;
  if (set) {
    for (int t = 0; t < set->count; ++t) {
      // The letter follows the position: index 0 shows A, index 2 shows C. After a delete or a
      // move, templates that changed place therefore show another letter.
      std::string mark = std::string("Sablon: ") + static_cast<char>('A' + t);
      ReportRowSet(list, t, t, {mark, ""}, true);
    }
    // The offer row appears only in edit mode, for a set that is begun but not full and a place
    // whose texts can be stored. It stands behind the last template: its row number equals the
    // count, its item data does not.
    if (!s.selectionMode && set->count >= 1 && set->count < kRowTemplates && ActivePlaceFunctionsStorable()) {
      ReportRowSet(list, set->count, kNewTemplateRow, {NewTemplateText(), ""}, true);
      g_standard.newRowShown = true;
    }
    if (s.selectionMode && set->count > 0) ReportRowSelect(list, s.current);
  }
  TemplateListRecord().rowCount = ListView_GetItemCount(list);
  g_standard.filling = false;
  StandardOkEnable(dialog);
}

void TextLineDraw(HDC dc, int x, int y, const std::string& text) { TextOutA(dc, x, y, text.c_str(), static_cast<int>(text.size())); }

}  // namespace

// Paints the background by state, a line along the bottom, the label and then the filled rails in
// columns of six lines. Rows of other controls are refused by id, and an index outside the set
// leaves the background and the line alone.
void RowTemplateRowDraw(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_LISTVIEW || static_cast<int>(item->CtlID) != kTemplateList) return;
  const RowTemplateState& s = RowTemplates();
  const RowTemplateSet* set = s.working.get();
  HDC dc = item->hDC;
  const RECT row = item->rcItem;
  const bool newRow = item->itemData == static_cast<ULONG_PTR>(kNewTemplateRow);
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = RGB(0, 0, 0);
  if (item->itemState & ODS_SELECTED) {
    // A COLORREF holds blue in the high byte and red in the low one: this value is a dark blue,
    // and the 0x0000FF used for the offer row is red.
    back = 0x7F0000;
    fore = RGB(255, 255, 255);
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  } else if (newRow) {
    back = 0xC0C0C0;
    fore = 0x0000FF;
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  HBRUSH edge = CreateSolidBrush(0x808080);
  const RECT bottom{row.left, row.bottom - 2, row.right, row.bottom};
  FillRect(dc, &bottom, edge);
  DeleteObject(edge);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int h = metrics.tmHeight > 0 ? metrics.tmHeight : 13;
  const int first = static_cast<int>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, 0, 0));
  const int second = static_cast<int>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, 1, 0));
  if (newRow) {
    TextLineDraw(dc, row.left + 2, row.top + (row.bottom - row.top - h) / 2, NewTemplateText());
    return;
  }
  const int t = static_cast<int>(item->itemData);
  if (!set || t < 0 || t >= set->count) return;
  TextLineDraw(dc, row.left + 2, row.top + 2, std::string("Sablon: ") + static_cast<char>('A' + t));
  // The texts of the template, or of the current place where it is to replace them.
  const bool placeShown = !s.selectionMode && (item->itemState & ODS_SELECTED) && g_standard.newRowShown;
  const PlaceRecord* place = CurrentPlace();
  std::vector<std::pair<int, std::string>> texts;
  for (int k = 0; k < kPlaceRails; ++k) {
    const std::string text = placeShown && place ? PlaceFunction(*place, k)
                                                 : std::string(set->templates[t][k], strnlen(set->templates[t][k], kRowFunctionChars));
    // Empty rails take no line, but the others keep their own number: texts in rails 1 and 4 stand
    // on neighbouring lines labelled 1 and 4.
    if (!text.empty()) texts.emplace_back(k + 1, text);
  }
  const int k = static_cast<int>(texts.size());
  // Centres up to five lines in a row six lines high. With h = 13 one line starts at 39 - 6 + 2 =
  // 35, two at 26, three at 39 - 13 - 6 + 2 = 22, four at 13 and five at 9; from six lines on the
  // text starts at the top.
  int start = k == 1 ? 3 * h - h / 2 + 2 : k == 3 ? 2 * h - h / 2 + 2 : k == 5 ? h - h / 2 + 2 : k == 2 ? 2 * h : k == 4 ? h : 0;
  const int right = row.left + first + second;
  int x = row.left + first + 2;
  int widest = 0;
  int line = 0;
  for (const auto& [number, text] : texts) {
    // Six lines fill a column. The value stands 36 pixels right of its label, so adding 38 to the
    // widest value leaves 2 pixels before the next column. Once the next column would start at the
    // right edge, the remaining rails are not drawn.
    if (line == 6) {
      x += widest + 38;
      widest = 0;
      line = 0;
      start = 0;
      if (x >= right - 2) return;
    }
    char label[16];
    std::snprintf(label, sizeof label, "%2i.léc"_cp.c_str(), number);
    const int y = row.top + start + line * h;
    TextLineDraw(dc, x, y, label);
    const std::string value = ":" + text;
    TextLineDraw(dc, x + 36, y, value);
    SIZE size{};
    GetTextExtentPoint32A(dc, value.c_str(), static_cast<int>(value.size()), &size);
    widest = std::max(widest, static_cast<int>(size.cx));
    ++line;
  }
}

namespace {

INT_PTR StandardNotify(HWND dialog, const NMHDR* n) {
  if (g_standard.filling || n->idFrom != static_cast<UINT_PTR>(kTemplateList)) return FALSE;
  RowTemplateState& s = RowTemplates();
  switch (n->code) {
    case NM_DBLCLK:
      // Posted rather than sent, so that the dialog ends after the list has finished handling the
      // double click.
      PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey;
      if (key == VK_DELETE) {
        if (s.working && s.working->count > 0) {
          RowTemplateDelete();
          // Edit mode calls for a new template as soon as the last one is deleted. In selection
          // mode the set may run empty, and the refill then disables OK.
          if (s.working->count == 0 && !s.selectionMode) {
            MessageBeep(MB_OK);
            RowTemplateAppend();
          }
        }
        TemplateRowsFill(dialog);
      } else if (key == VK_INSERT) {
        if (s.selectionMode) MessageBeep(MB_OK);
        else RowTemplateInsert();
        TemplateRowsFill(dialog);
      }
      return TRUE;
    }
    case LVN_BEGINDRAG:
      if (!s.working || s.working->count == 0) return TRUE;
      g_standard.dragging = true;
      ListDragBegin(dialog, n->hwndFrom);
      return TRUE;
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return TRUE;
      const LPARAM data = change->lParam;
      // This test must stand before the range test, which 32000 would fail with a beep. Selecting
      // the offer row is enough to append a template, and the refill is needed for the new row to
      // show.
      if (data == kNewTemplateRow) {
        if (!s.selectionMode) RowTemplateAppend();
        TemplateRowsFill(dialog);
      } else if (s.working && data >= 0 && data < s.working->count) {
        s.current = static_cast<int>(data);
      } else {
        MessageBeep(MB_OK);
      }
      StandardOkEnable(dialog);
      return TRUE;
    }
  }
  return FALSE;
}

INT_PTR CALLBACK TerminalStandardDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_standard.tips, dialog, message, wParam, lParam)) return TRUE;
  RowTemplateState& s = RowTemplates();
  switch (message) {
    case WM_INITDIALOG: {
      DialogPlaceRightOfAnchor(dialog);
      SetDlgSysMenu(dialog);
      g_standard.list = ListCtrlColumnsCreate(dialog, PlaceDialogResources(), &TemplateListRecord(), kUserListIni);
      const int count = s.working ? s.working->count : 0;
      // Clamps the remembered index to the set: index 5 with three templates becomes 2, and an
      // empty set gives -1 and then 0.
      s.current = std::max(0, std::min(s.current, count - 1));
      TemplateRowsFill(dialog);
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&g_standard.tips, dialog, kApply, 22674, 0);
      SetToolTipWindow(&g_standard.tips, dialog, kStore, 22673, 0);
      return TRUE;
    }
    case WM_MEASUREITEM: {
      // The incoming height is taken as that of one text line: 13 becomes 13 * 6 + 2 = 80, the
      // extra 2 pixels matching the line drawn along the bottom of the row.
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!m || static_cast<int>(m->CtlID) != kTemplateList) return FALSE;
      // Six text lines a row.
      m->itemHeight = m->itemHeight * 6 + 2;
      return TRUE;
    }
    case WM_DRAWITEM:
      RowTemplateRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY:
      return StandardNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!g_standard.dragging) return FALSE;
      int32_t drop = -1;
      // A zero return means the drag goes on. When it has ended, a drop value still below 0 leads
      // to a delete, and any other value is the target of the move.
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return TRUE;
      g_standard.dragging = false;
      if (drop < 0) RowTemplateDelete();
      else RowTemplateMove(drop);
      TemplateRowsFill(dialog);
      return TRUE;
    }
    case WM_HELP:
      LogicalHelpShow(GetDesktopWindow(), s.selectionMode ? kSelectHelpTopic : kEditHelpTopic);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidths) return FALSE;
      ListCtrlColumnWidthsSet(g_standard.list, kTemplateWidths, 2);
      return TRUE;
    case WM_DESTROY:
      DestroyToolTipWindow(&g_standard.tips, dialog);
      ListCtrlColumnWidthsSave(&g_standard.list, &TemplateListRecord(), kUserListIni);
      return TRUE;
    case WM_COMMAND: {
      const int control = LOWORD(wParam);
      if (control == kStore) {
        RowTemplatesWrite(0);
        return TRUE;
      }
      if (control == kApply) {
        RowTemplatesRead(0);
        TemplateRowsFill(dialog);
        return TRUE;
      }
      if (control == kHelpCommand) {
        LogicalHelpShow(GetDesktopWindow(), s.selectionMode ? kSelectHelpTopic : kEditHelpTopic);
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

}  // namespace

// Runs the template box on the working set and then settles it against the copy: confirmed changes
// are written and become the new copy, otherwise the working set goes back to it. In selection
// mode the chosen template is then given to the selected places. Returns 0 when a set is missing
// or the box was not confirmed.
int TerminalStandardBoxRun(HWND patternDialog, int store) {
  RowTemplateState& s = RowTemplates();
  if (!s.working || !s.copy) return 0;
  s.selectionMode = store ? 0 : 1;
  const int remembered = s.current;
  g_standard = StandardRun{};
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "TerminalStandardBox", patternDialog, TerminalStandardDlgProc, 0);
  // Edit mode: a template other than the first, chosen while the new row was offered,
  // takes the current place's texts.
  const PlaceRecord* place = CurrentPlace();
  if (result == 1 && !s.selectionMode && g_standard.newRowShown && s.current >= 1 && s.current < s.working->count &&
      place) {
    char texts[kPlaceRails][38] = {};
    for (int k = 0; k < kPlaceRails; ++k) std::memcpy(texts[k], place->railEntry[k], kRowFunctionChars);
    // The whole template is zeroed first, so a rail that is empty in the place ends up empty
    // instead of keeping the old template text.
    std::memset(s.working->templates[s.current], 0, sizeof s.working->templates[s.current]);
    for (int k = 0; k < kPlaceRails; ++k)
      if (texts[k][0]) std::memcpy(s.working->templates[s.current][k], texts[k], kRowFunctionChars);
  }
  // Has to come after the block above, so that texts just taken from the place count as a change
  // and are written.
  if (result == 1 && RowTemplatesChanged()) {
    RowTemplatesWrite(1);
    *s.copy = *s.working;
  } else {
    *s.working = *s.copy;
    if (result != 1) {
      s.current = remembered;
      return 0;
    }
  }
  // The selection is read from the pattern box, whose place rows are rebuilt only after this
  // function has returned.
  if (s.selectionMode && s.working->count > 0 && s.current >= 0 && s.current < s.working->count)
    for (int index : SelectedPlaces(patternDialog)) PlaceFunctionsTake(Places().records[index], s.working->templates[s.current]);
  return static_cast<int>(result);
}

// Lets the pattern box work directly on the place records and settles the result afterwards: OK
// keeps them and marks the editor as changed if they differ, anything else restores the backup.
// Returns 1 only for OK.
int TerminalPatternBoxRun(HWND placeDialog) {
  PatternRun run;
  const PlaceStore& s = Places();
  run.backup.assign(s.records.begin(), s.records.begin() + s.count);
  // Browsing in the pattern box moves the current place and sub-place. The calling dialog gets its
  // own editor state back at the end, apart from the changed mark.
  const PlaceEditState kept = PlaceEditor();
  RowTemplatesRead(1);
  DialogAnchorControl() = GetDlgItem(placeDialog, 32220);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "TerminalPatternBox", placeDialog, TerminalPatternDlgProc,
                      reinterpret_cast<LPARAM>(&run));
  if (result == 1) {
    if (RecordsDiffer(run)) {
      PlaceEditor().changed = 1;
      // The definition dialog's strips show their functions as they are now.
      InvalidateRect(GetDlgItem(placeDialog, kSubPlaceList), nullptr, FALSE);
      const PlaceRecord* place = CurrentPlace();
      const int sub = kept.currentSubPlace;
      if (place && sub >= 0 && sub < kPlaceRails)
        SetDlgItemTextA(placeDialog, kSubPlaceFields[3], PlaceFunction(*place, sub).c_str());
    }
  } else {
    // Cancel comes here, and so does a failed DialogBoxParamA with -1. The count needs no
    // restoring because the box edits texts only. Templates confirmed in the template box were
    // written already and stay written.
    std::copy(run.backup.begin(), run.backup.end(), Places().records.begin());
  }
  const int changed = PlaceEditor().changed;
  PlaceEditor() = kept;
  PlaceEditor().changed = changed;
  // The current place has just gone back to the kept one, so the order index is built again to
  // match it.
  PlaceOrderIndexBuild();
  return result == 1 ? 1 : 0;
}

}  // namespace modulelib
