// The data search dialogs of the page's terminals.
#include "terminals/terminal_data_search.h"

#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "drawing_size.h"
#include "frame/list_routines.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "plans/page_list_dialog.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "moduleentry/place_list.h"
#include "stores/project_state.h"
#include "terminals/terminal_cell_words.h"
#include "view.h"
#include "window_redraw.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "moduleentry/module_boxes.h"
#include "strips/drawing/strip_rows.h"
#include "terminals/strip_tables.h"
#include "terminals/terminal_search.h"
#include "volmarkmain.h"
#include "raster/wires/marks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int kTypeList = 1651, kStripList = 10207, kTypePages = 10414, kClearMarks = 26018, kHelp = 2082;
constexpr int kRestoreWidths = 1006;
constexpr int kTypeCount = 30;

// A criterion: the button that ends the dialog with it, the one that marks at once, the
// check box that tells whether the page has it, and the message when it has not.
struct Criterion {
  int32_t code;
  int endButton, markButton, presentCheck;
  int32_t missing;
};
constexpr Criterion kCriteria[] = {
    {3, 22101, 29011, 29006, 807}, {2, 22102, 29012, 29007, 808}, {4, 22103, 29013, 29008, 809},
    {5, 26014, 29014, 29009, 810}, {8, 22104, 29015, 29000, 820}, {9, 22105, 29016, 29010, 821},
    {10, 22107, 29019, 29017, 822}, {11, 22108, 29020, 29018, 823},
};

constexpr int kPageList = 1652, kPagePresent = 29007, kPageNote = 10414;
constexpr int32_t kPages = 512, kCountCap = 253;
constexpr int32_t kManyNote = 35420, kFewNote = 35421, kNoneNote = 35422;
constexpr UINT kSearchingText = 1203, kSearchDoneText = 225;

struct TypePages {
  int16_t counts[kPages + 1] = {};
  std::vector<int32_t> rows;  // the listed pages
  int32_t chosen = -1;        // the chosen page
};
TypePages& Pages() {
  static TypePages pages;
  return pages;
}

struct DialogState {
  HWND types = nullptr;
  int32_t helpTopic = 129;
  bool widthsKept = false;
};
DialogState& D() {
  static DialogState state;
  return state;
}

ListControlDesc& TypeListRecord() {
  static const int32_t widths[9] = {34, 90, 110, 80, 0, 0, 50, 0, 70};
  static ListControlDesc record = ListCtrlRecordMake("TerminalListSearch", 9, 35430, kTypeList, widths);
  return record;
}

bool TypePresent(int32_t t) { return t >= 0 && t < kTypeCount && PageTerminals().type[t + 2]; }
bool StripPresent(int32_t strip) { return strip >= 0 && strip < kStripsPerPlace && PageTerminals().strip[strip + 1]; }

bool Present(int32_t code) {
  const PageTerminalSummary& p = PageTerminals();
  const TerminalDataChoice& c = TerminalDataSearch();
  switch (code) {
    case 2: return TypePresent(c.typeIndex);
    case 3: return StripPresent(c.stripIndex);
    case 4: return p.priority;
    case 5: return p.fixed;
    case 8: return p.r1;
    case 9: return p.s1;
    case 10: return p.r2;
    case 11: return p.s2;
    default: return false;
  }
}

const char* PresentText(bool present) { return present ? "Van......" : "Nincs......."; }

void Mark(int32_t code) {
  const TerminalDataChoice& c = TerminalDataSearch();
  MarkTerminalsOnPage(code, c.typeIndex, c.stripIndex);
}

// An end button: the criterion when the page has it; otherwise its message, whose Yes
// ends the dialog with nothing and No keeps it.
void EndWith(HWND dialog, const Criterion& k) {
  if (Present(k.code)) {
    TerminalDataSearch().criterion = k.code;
    EndDialog(dialog, k.code);
    return;
  }
  if (ModuleMessageBox(dialog, k.missing, "", MB_ICONQUESTION, MB_YESNO) == IDYES) EndDialog(dialog, 0);
}

// The type of a list row, -1 for a row beyond the list.
int32_t RowType(intptr_t row) {
  const std::vector<int>& order = TerminalTypeChoice().order;
  return row >= 0 && row < static_cast<intptr_t>(order.size()) ? order[static_cast<size_t>(row)] : -1;
}

void TypeRowChosen(HWND dialog, intptr_t row) {
  const int32_t t = RowType(row);
  if (t < 0) return void(MessageBeep(0));
  TerminalDataSearch().typeIndex = t;
  DataSearchRefresh(dialog);
}

// A double-click on the chosen type acts as its end button.
void TypeRowDoubleClick(HWND dialog) {
  for (const Criterion& k : kCriteria)
    if (k.code == 2) EndWith(dialog, k);
}

void Open(HWND dialog) {
  DialogState& d = D();
  SetDlgSysMenu(dialog);
  const int tabs[1] = {48};
  SendDlgItemMessageA(dialog, kStripList, LB_SETTABSTOPS, 1, reinterpret_cast<LPARAM>(tabs));
  TerminalTypeChoiceState& choice = TerminalTypeChoice();
  for (int t = 0; t < kTypeCount; ++t) choice.used[t] = TypePresent(t) ? 1 : 0;
  TerminalListColumnOrderBuild();
  d.types = GetDlgItem(dialog, kTypeList)
                ? ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &TypeListRecord(), kUserList)
                : nullptr;
  if (d.types) FillTerminalTypeRows(d.types, &TypeListRecord(), 1, 1);
  if (GetDlgItem(dialog, kStripList)) DataStripListFill(dialog);
  DataTypeSelect(dialog, -1);
  DataSearchRefresh(dialog);
}

}  // namespace

TerminalDataChoice& TerminalDataSearch() {
  static TerminalDataChoice choice;
  return choice;
}

std::string DataStripLine(int32_t strip) {
  char line[64];
  std::snprintf(line, sizeof line, "%-2i.%s", strip + 1, "léc......."_cp.c_str());
  std::string text = line;
  if (StripPresent(strip)) text += std::string("\t") + PresentText(true);
  return text;
}

void DataSearchRefresh(HWND dialog) {
  for (const Criterion& k : kCriteria) {
    const bool present = Present(k.code);
    EnableWindow(GetDlgItem(dialog, k.markButton), present);
    CheckDlgButton(dialog, k.presentCheck, present ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, k.presentCheck, PresentText(present));
  }
}

void DataStripListFill(HWND dialog) {
  SendDlgItemMessageA(dialog, kStripList, LB_RESETCONTENT, 0, 0);
  int32_t first = -1;
  for (int32_t strip = 0; strip < kStripsPerPlace; ++strip) {
    SendDlgItemMessageA(dialog, kStripList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(DataStripLine(strip).c_str()));
    if (first < 0 && StripPresent(strip)) first = strip;
  }
  DataStripSelect(dialog, first);
}

void DataStripSelect(HWND dialog, int32_t strip) {
  TerminalDataSearch().stripIndex = strip;
  SendDlgItemMessageA(dialog, kStripList, LB_SETCURSEL, static_cast<WPARAM>(strip), 0);
  DataSearchRefresh(dialog);
}

void DataTypeSelect(HWND dialog, int32_t typeIndex) {
  TerminalDataChoice& c = TerminalDataSearch();
  const std::vector<int>& order = TerminalTypeChoice().order;
  int32_t row = -1;
  for (size_t i = 0; i < order.size(); ++i) {
    if (order[i] == typeIndex || (typeIndex < 0 && TypePresent(order[i]))) {
      row = static_cast<int32_t>(i);
      break;
    }
  }
  c.typeIndex = row >= 0 ? order[static_cast<size_t>(row)] : -1;
  if (D().types && row >= 0) {
    ListControlDesc& record = TypeListRecord();
    record.currentRow = row;
    ListCtrlSelectionShow(D().types, &record);
  }
  DataSearchRefresh(dialog);
}

INT_PTR CALLBACK TerminalDataSearchDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& d = D();
  switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || static_cast<int>(item->CtlID) != kTypeList) return FALSE;
      const int32_t t = RowType(static_cast<intptr_t>(item->itemData));
      if (t >= 0) StripRowPaint(item, &TypeListRecord(), TerminalTypeRow(t, 1, 1, (item->itemState & ODS_SELECTED) != 0));
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kTypeList) return FALSE;
      ListControlNotify(dialog, kTypeList, n, &TypeListRecord(), TypeRowChosen, nullptr, nullptr, TypeRowDoubleClick,
                        nullptr, 0);
      return TRUE;
    }
    case WM_HELP: LogicalHelpShow(GetDesktopWindow(), d.helpTopic); return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != static_cast<WPARAM>(kRestoreWidths) || !d.types) return FALSE;
      ListCtrlColumnWidthsSet(d.types, TypeListRecord().storedWidths, TypeListRecord().columnCount);
      return TRUE;
    case WM_DESTROY:
      if (d.types) ListCtrlColumnWidthsSave(&d.types, &TypeListRecord(), kUserList);
      d.types = nullptr;
      return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int id = LOWORD(wParam), code = HIWORD(wParam);
  if (id == kStripList) {
    const LRESULT line = SendDlgItemMessageA(dialog, kStripList, LB_GETCURSEL, 0, 0);
    if (line < 0 || line >= kStripsPerPlace) return MessageBeep(0), TRUE;
    if (code == LBN_SELCHANGE) DataStripSelect(dialog, static_cast<int32_t>(line));
    if (code == LBN_DBLCLK) EndWith(dialog, kCriteria[0]);
    return TRUE;
  }
  for (const Criterion& k : kCriteria) {
    if (id == k.endButton) return EndWith(dialog, k), TRUE;
    if (id == k.markButton) {
      if (Present(k.code)) Mark(k.code);
      return TRUE;
    }
  }
  switch (id) {
    case kTypePages:
      if (TerminalTypeInPagesDlg(dialog) != 0) EndDialog(dialog, 0);
      return TRUE;
    case kClearMarks: raster::ClearMarksAndRedraw(1); return TRUE;
    case kHelp: LogicalHelpShow(GetDesktopWindow(), d.helpTopic); return TRUE;
    case IDOK:
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    default: return FALSE;
  }
}

int32_t TerminalDataSearchRun(HWND owner, const char* templateName, int32_t helpTopic) {
  TerminalDataSearch().criterion = 0;
  D().helpTopic = helpTopic;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), templateName, owner, TerminalDataSearchDlgProc, 0);
  return result > 0 ? TerminalDataSearch().criterion : 0;
}

int32_t TerminalDataSearchDlg(HWND owner) {
  PageTerminalScan();
  return TerminalDataSearchRun(owner, "SorkapAdatKeresesBox", 129);
}

std::string TypePageCountText(int16_t count) {
  char text[16];
  if (count >= kCountCap) std::snprintf(text, sizeof text, "(>%i)", kCountCap - 1);
  else std::snprintf(text, sizeof text, "(%i)", count);
  return text;
}

void TypePageCount(int32_t typeIndex, int16_t* counts, HWND dialog) {
  std::memset(counts, 0, sizeof(int16_t) * (kPages + 1));
  const int32_t current = CurrentFieldState().pageNumber;
  PageNumberRegister(current);
  if (logical::LogicalPage().page > 0 && logical::LogicalPage().changed == logical::kLogicalPageChanged) logical::LogicalPageWrite(logical::LogicalPage().page);
  const int32_t pages = PageList().currentCount < kPages ? PageList().currentCount : kPages;
  char searching[64] = "";
  if (dialog) LoadStringA(ModuleResourceInstance(), kSearchingText, searching, sizeof searching);
  for (int32_t page = 1; page <= pages; ++page) {
    if (dialog) {
      char text[96];
      std::snprintf(text, sizeof text, "%i. %s", page, searching);
      SetDlgItemTextA(dialog, kPageNote, text);
    }
    if (logical::LogicalPageRead(page) != -1) continue;
    int16_t n = 0;
    for (int r = 0; r < logical::kLogicalRows; ++r)
      for (int c = 0; c < logical::kLogicalColumns; ++c)
        if (n < kCountCap && logical::IsLogicalCellTerminal(c, r) && logical::LogicalCellTerminalSymbol(c, r) > 1 &&
            logical::LogicalCellTerminalType(c, r) == typeIndex + 2)
          ++n;
    counts[page] = n;
  }
  if (current > 0) {
    logical::LogicalPageRead(current);
    CurrentPageSet(current);
  }
  if (dialog) {
    char done[96] = "";
    LoadStringA(ModuleResourceInstance(), kSearchDoneText, done, sizeof done);
    SetDlgItemTextA(dialog, kPageNote, done);
  }
}

namespace {

ListControlDesc& TypePageListRecord() {
  static const int32_t widths[3] = {90, 220, 60};
  static ListControlDesc record = ListCtrlRecordMake("TypePageList", 3, 35410, kPageList, widths);
  return record;
}

}  // namespace

void TypePageRowExtra(HDC dc, const RECT* row, int32_t itemData) {
  const int32_t page = itemData + 1;
  if (!dc || !row || page < 1 || page > kPages) return;
  const ListControlDesc& record = TypePageListRecord();
  const int16_t count = Pages().counts[page];
  RECT first{row->left, row->top, row->left + record.currentWidths[0], row->bottom};
  const int32_t side = row->bottom - row->top;
  PanelTypeBitmapDraw(dc, first.left + 2, row->top, first.left + 2 + side, row->bottom, count > 0 ? 1 : 0);
  char number[64] = {};
  PageRowTexts(itemData, number, sizeof number, nullptr, 0);
  first.left += side + 6;
  DrawTextA(dc, number, -1, &first, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  const int32_t left = row->left + record.currentWidths[0] + record.currentWidths[1];
  RECT last{left + 2, row->top, left + record.currentWidths[2], row->bottom};
  const std::string text = TypePageCountText(count);
  DrawTextA(dc, text.c_str(), -1, &last, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
}

namespace {

void TypePageSelect(HWND dialog, intptr_t row) {
  TypePages& p = Pages();
  if (row < 0 || row >= static_cast<intptr_t>(p.rows.size())) return void(MessageBeep(0));
  p.chosen = p.rows[static_cast<size_t>(row)];
  const int16_t n = p.counts[p.chosen];
  EnableWindow(GetDlgItem(dialog, IDOK), n > 0);
  CheckDlgButton(dialog, kPagePresent, n > 0 ? BST_CHECKED : BST_UNCHECKED);
  SetDlgItemTextA(dialog, kPagePresent, PresentText(n > 0));
  char note[128];
  if (n > 4) std::snprintf(note, sizeof note, "%s", ModuleString(kManyNote, "A lapon több mint 4 ilyen sorkapocs van..."_cp.c_str()).c_str());
  else if (n > 0) std::snprintf(note, sizeof note, "%i %s", n, ModuleString(kFewNote, "ilyen sorkapocs van a lapon..."_cp.c_str()).c_str());
  else std::snprintf(note, sizeof note, "%s", ModuleString(kNoneNote, "A lapon nincs ilyen sorkapocs..."_cp.c_str()).c_str());
  SetDlgItemTextA(dialog, kPageNote, note);
}

void TypePageDoubleClick(HWND dialog) {
  if (Pages().chosen > 0 && Pages().counts[Pages().chosen] > 0) EndDialog(dialog, IDOK);
  else MessageBeep(0);
}

void TypePagesFill(HWND dialog) {
  TypePages& p = Pages();
  TypePageCount(TerminalDataSearch().typeIndex, p.counts, dialog);
  HWND list = GetDlgItem(dialog, kPageList);
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  p.rows.clear();
  const int32_t pages = PageList().currentCount < kPages ? PageList().currentCount : kPages;
  for (int32_t page = 1; page <= pages; ++page) {
    char pageText[48] = "", title[128] = "";
    PageRowTexts(page - 1, pageText, sizeof pageText, title, sizeof title);
    const std::string texts[3] = {pageText, title, TypePageCountText(p.counts[page])};
    ListRowTextsInsert(list, static_cast<int32_t>(p.rows.size()), static_cast<LPARAM>(p.rows.size()), texts, 3);
    p.rows.push_back(page);
  }
  TypePageListRecord().rowCount = static_cast<int32_t>(p.rows.size());
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
}

}  // namespace

INT_PTR CALLBACK TerminalTypeInPagesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static HWND list = nullptr;
  switch (message) {
    case WM_INITDIALOG:
      list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &TypePageListRecord(), kUserList);
      TypePagesFill(dialog);
      return TRUE;
    case WM_DRAWITEM:
      DrawPageListRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &TypePageListRecord(), TypePageRowExtra, 0);
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kPageList) return FALSE;
      ListControlNotify(dialog, kPageList, n, &TypePageListRecord(), TypePageSelect, nullptr, nullptr,
                        TypePageDoubleClick, nullptr, 0);
      return TRUE;
    }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&list, &TypePageListRecord(), kUserList);
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (Pages().chosen > 0 && Pages().counts[Pages().chosen] > 0) EndDialog(dialog, IDOK);
          else MessageBeep(0);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: LogicalHelpShow(GetDesktopWindow(), 131); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

int32_t TerminalTypeInPagesDlg(HWND owner) {
  if (TerminalDataSearch().typeIndex < 0) {
    MessageBeep(0);
    return 0;
  }
  Pages() = TypePages{};
  PageTitlesLoad();
  if (DialogBoxParamA(ModuleResourceInstance(), "TerminalTypeInPages", owner, TerminalTypeInPagesDlgProc, 0) != IDOK)
    return 0;
  const int32_t page = Pages().chosen;
  if (page != CurrentFieldState().pageNumber) {
    GoToPage(page);
    SetDrawingSize();
    ViewSet();
    SetSrollButtom();
    SetPageToolbarButtons();
  }
  MarkTerminalsOnPage(2, TerminalDataSearch().typeIndex, TerminalDataSearch().stripIndex);
  return 1;
}
