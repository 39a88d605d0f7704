// The page list and the exchange dialogs.
#include "plans/page_list_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/ell.h"
#include "frame/dialog_pos.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "moduleentry/module_entry.h"
#include "paths.h"
#include "plans/page_context.h"
#include "plans/page_moves.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kNewPage = 1614, kRebuild = 12001, kInsert = 12002, kDelete = 12003, kSwap = 12004,
              kStatus = 12005, kPrevious = 13004, kNext = 13005, kFrame = 32101;
constexpr int kRestoreSize = 397;
constexpr int kRestoreSizeText = 1536;
constexpr int kWider = 60;
constexpr int kHelpTopic = 303;
constexpr int32_t kUnset = -16384;
constexpr int kGeometryOffset[2] = {816, 832};
constexpr int kTitleShown = 255;

// The texts of the page column, replaced once from the electrical string table (each
// at most 6, 9, 12 and 22 characters).
struct RowTexts {
  char page[16] = "lap...";
  char newPage[16] = {};
  char active[16] = {};
  char none[32] = "Nincsenek tervlapok...";
  bool loaded = false;
};

RowTexts& Texts() {
  static RowTexts texts = [] {
    RowTexts t;
    std::snprintf(t.newPage, sizeof t.newPage, "%s", "Új lap..."_cp.c_str());
    std::snprintf(t.active, sizeof t.active, "%s", "aktív lap..."_cp.c_str());
    return t;
  }();
  if (!texts.loaded) {
    texts.loaded = true;
    struct Slot { int id; char* text; int size; };
    const Slot slots[] = {{101, texts.page, 7}, {102, texts.newPage, 10}, {103, texts.active, 13},
                          {240, texts.none, 23}};
    for (const Slot& s : slots) {
      char text[64] = {};
      ElSysString(s.id, text, s.size);
      if (text[0]) std::snprintf(s.text, static_cast<size_t>(s.size), "%s", text);
    }
  }
  return texts;
}

// Per dialog: the first rectangle since the module started, the opening geometry.
struct DialogMemory {
  int32_t first[4] = {};
  bool firstTaken = false;
  int32_t opened[4] = {};
  int32_t okOffsets[4] = {};
  HWND list = nullptr;
};
DialogMemory g_memory[2];
int32_t g_defaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
bool g_defaultWidthsTaken = false;
int32_t g_localGeometry[2][4] = {{kUnset, kUnset, 0, 0}, {kUnset, kUnset, 0, 0}};
ToolTipList g_tips;

int Count() { return PageList().currentCount; }
int Current() { return CurrentFieldState().pageNumber; }
int DisplayOffset() { return PageList().firstPage; }
bool EditWord() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->EditAllowed != 0;
}
bool Wider() { return ConstructionStateMode() || DifferenceDisplayMode(); }

void GeometryChanged() {
  Ell* ell = ModuleEll();
  if (ell && ell->SystemPaths) ell->SystemPaths[0] = 1;
}

void Enable(HWND dialog, int control, bool on) { EnableWindow(GetDlgItem(dialog, control), on ? TRUE : FALSE); }

void Place(HWND dialog, int control, int x, int y, int width, int height) {
  if (HWND item = GetDlgItem(dialog, control)) MoveWindow(item, x, y, width, height, FALSE);
}

// The dialog held inside the virtual screen, placed and sized; the buttons of the OK
// row from the bottom right corner; the frame and the list above them. Returns the
// client rectangle's data the callers go on with: OK's left and top.
bool CommonLayout(HWND dialog, const int32_t* offsets, int32_t x, int32_t y, int32_t width, int32_t height,
                  int* okLeft, int* okTop, int* buttonWidth, int* buttonHeight) {
  if (!x || !y || !width || !height || x == kUnset || y == kUnset || width == kUnset || height == kUnset)
    return false;
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int maxX = GetSystemMetrics(SM_CXMAXTRACK), maxY = GetSystemMetrics(SM_CYMAXTRACK);
  int32_t px = std::clamp(x, left, std::max(left, left + maxX - width));
  int32_t py = std::clamp(y, top, std::max(top, top + maxY - height));
  MoveDialogBoxToPoint(&px, &py, width, height);
  MoveWindow(dialog, px, py, width, height, FALSE);
  const int frameX = GetSystemMetrics(SM_CXFRAME), frameY = GetSystemMetrics(SM_CYFRAME);
  const int dlgX = GetSystemMetrics(SM_CXDLGFRAME), dlgY = GetSystemMetrics(SM_CYDLGFRAME);
  const int caption = GetSystemMetrics(SM_CYCAPTION);
  *buttonWidth = offsets[0] > 0 ? offsets[0] : 75;
  *buttonHeight = offsets[1] > 0 ? offsets[1] : 23;
  *okLeft = width - 2 * frameX - dlgX - *buttonWidth;
  *okTop = height - 2 * frameY - caption - dlgY - *buttonHeight;
  Place(dialog, IDOK, *okLeft, *okTop, *buttonWidth, *buttonHeight);
  Place(dialog, IDCANCEL, *okLeft - dlgX - *buttonWidth, *okTop, *buttonWidth, *buttonHeight);
  return true;
}

void FrameAndList(HWND dialog, int width, int bottom) {
  const int frameX = GetSystemMetrics(SM_CXFRAME);
  const int dlgX = GetSystemMetrics(SM_CXDLGFRAME), dlgY = GetSystemMetrics(SM_CYDLGFRAME);
  const int groupWidth = width - 2 * frameX - 2 * dlgX;
  Place(dialog, kFrame, dlgX, 0, groupWidth, bottom);
  Place(dialog, kPageListControl, 2 * dlgX + dlgX, 3 * dlgY, groupWidth - 4 * dlgX, bottom - 4 * dlgY);
}

void HelpShow() {
  char help[512] = {};
  SetSystemHelpName("Register", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
}

void InitCommon(HWND dialog, int which) {
  DialogMemory& m = g_memory[which];
  ListControlDesc& record = PageListRecord();
  int32_t* g = PageListGeometry(which);
  if (Wider()) {
    if (which == 0) ++record.columnCount;
    if (g[2] > 0) g[2] += kWider;
  }
  if (!m.firstTaken) {
    RECT r{};
    GetWindowRect(dialog, &r);
    m.first[0] = r.left;
    m.first[1] = r.top;
    m.first[2] = r.right - r.left;
    m.first[3] = r.bottom - r.top;
    m.firstTaken = true;
  }
  if (!g_defaultWidthsTaken) {
    std::memcpy(g_defaultWidths, record.storedWidths, sizeof g_defaultWidths);
    g_defaultWidthsTaken = true;
  }
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    char text[64] = {};
    std::snprintf(text, sizeof text, "%s", "Alapméret"_cp.c_str());
    char loaded[64] = {};
    ElSysString(kRestoreSizeText, loaded, sizeof loaded);
    if (loaded[0]) std::snprintf(text, sizeof text, "%s", loaded);
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kRestoreSize, text);
  }
  HINSTANCE titles = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  m.list = ListCtrlColumnsCreate(dialog, titles, &record, kUserListIni);
  if (g[2] <= 0 || g[3] <= 0 || g[0] == kUnset) std::memcpy(g, m.first, sizeof m.first);
  std::memcpy(m.opened, g, sizeof m.opened);
  WindowOffsetsGet(dialog, GetDlgItem(dialog, IDOK), m.okOffsets);
}

void Layout(HWND dialog, int which) {
  const int32_t* g = PageListGeometry(which);
  DialogMemory& m = g_memory[which];
  if (which == 0)
    PageListLayout(dialog, GetDlgItem(dialog, IDOK), m.okOffsets, g[0], g[1], g[2], g[3]);
  else
    SwapListLayout(dialog, GetDlgItem(dialog, IDOK), m.okOffsets, g[0], g[1], g[2], g[3]);
}

void Resized(HWND dialog, int which) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  int32_t* g = PageListGeometry(which);
  int32_t size[2] = {};
  WindowMinSizeCalc(dialog, 0, 0, g_memory[which].okOffsets[2], g_memory[which].okOffsets[3], size);
  g[2] = size[0];
  g[3] = size[1];
  Layout(dialog, which);
}

void Moved(HWND dialog, int which) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  int32_t* g = PageListGeometry(which);
  WindowTopLeftGet(dialog, g);
}

void RestoreSize(HWND dialog, int which) {
  int32_t* g = PageListGeometry(which);
  std::memcpy(g, g_memory[which].first, sizeof g_memory[which].first);
  Layout(dialog, which);
  ListCtrlColumnWidthsSet(g_memory[which].list, g_defaultWidths, PageListRecord().columnCount);
}

void DestroyCommon(int which) {
  ListControlDesc& record = PageListRecord();
  ListCtrlColumnWidthsSave(&g_memory[which].list, &record, kUserListIni);
  int32_t* g = PageListGeometry(which);
  if (Wider()) {
    if (which == 0 && record.columnCount > 2) --record.columnCount;
    if (g[2] > kWider) g[2] -= kWider;
  }
  if (std::memcmp(g, g_memory[which].opened, sizeof g_memory[which].opened) != 0) GeometryChanged();
}

// The click and double click of a page list; true when handled.
bool ListNotify(HWND dialog, const NMHDR* n, int which) {
  if (!n || n->idFrom != kPageListControl) return false;
  const NMITEMACTIVATE* a = reinterpret_cast<const NMITEMACTIVATE*>(n);
  if (n->code == NM_CLICK) {
    if (which == 0) PageListRowClick(n->hwndFrom, a->iItem);
    else SwapListRowClick(n->hwndFrom, a->iItem);
    return true;
  }
  if (n->code == NM_DBLCLK) {
    if (which == 0) PageListRowClick(n->hwndFrom, a->iItem);
    else SwapListRowClick(n->hwndFrom, a->iItem);
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    return true;
  }
  return false;
}

void MarksCellDraw(HDC dc, const RECT& cell, int page) {
  COLORREF colour = 0;
  if (DifferenceDisplayMode()) {
    const uint8_t* flag = PageDifferenceFlag(page);
    if (!flag || !*flag) return;
    colour = 0xFF;
  } else if (ConstructionStateMode()) {
    const uint32_t word = static_cast<uint32_t>(PageMarkerWord(page));
    if (!word) return;
    colour = (word & 5) ? 0x0000C0 : (word & 10) ? 0x00A000 : 0x00C0C0;
  } else {
    return;
  }
  RECT box{cell.left + 3, cell.top + 3, cell.right - 3, cell.bottom - 3};
  if (box.right - box.left > 16) box.right = box.left + 16;
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &box, brush);
  DeleteObject(brush);
}

}  // namespace

ListControlDesc& PageListRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r{};
    std::snprintf(r.name, sizeof r.name, "SetPageList");
    r.columnCount = 2;
    r.currentRow = -1;
    r.titleId = 21001;
    r.controlId = kPageListControl;
    r.alignment[2] = 1;
    const int32_t widths[3] = {64, 547, 60};
    for (int i = 0; i < 3; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
    return r;
  }();
  return record;
}

int32_t* PageListGeometry(int swap) {
  const int which = swap ? 1 : 0;
  Ell* ell = ModuleEll();
  if (ell && ell->SystemPaths)
    return reinterpret_cast<int32_t*>(ell->SystemPaths + kGeometryOffset[which]);
  return g_localGeometry[which];
}

void PageRowColours(LPARAM itemData, UINT itemState, int withMarks, COLORREF* background, COLORREF* text) {
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = 0;
  if (itemState & ODS_SELECTED) {
    back = 0x7F0000;
    fore = 0xFFFFFF;
  } else if (itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
  } else if (itemData == LIST_MODULE_PLACEHOLDER_ROW) {
    back = 0xC0C0C0;
    fore = 0xFF;
  } else {
    const int page = static_cast<int>(itemData) + 1;
    const bool current = page == Current();
    const uint8_t* flag = PageDifferenceFlag(page);
    const uint32_t word = static_cast<uint32_t>(PageMarkerWord(page));
    if (page > Count()) {
      back = 0xD6FFD6;
    } else {
      back = current ? 0xD6D6FF : GetSysColor(COLOR_WINDOW);
      if (withMarks && DifferenceDisplayMode()) {
        if (flag && *flag) back = current ? 0xFF : 0xB4B4FF;
      } else if (withMarks && ConstructionStateMode() && word) {
        // The demolition marks are looked at first.
        if (word & 5) back = current ? 0xA4A4FF : 0xDCDCFF;
        else if (word & 10) back = current ? 0xA4FFA4 : 0xDCFFDC;
        else back = current ? 0x5EFFFF : 0xA8FFFF;
      }
    }
  }
  if (background) *background = back;
  if (text) *text = fore;
}

void PageRowTexts(LPARAM itemData, char* pageText, int pageSize, char* titleText, int titleSize) {
  RowTexts& t = Texts();
  if (pageText && pageSize > 0) pageText[0] = 0;
  if (titleText && titleSize > 0) titleText[0] = 0;
  if (itemData == LIST_MODULE_PLACEHOLDER_ROW) {
    if (pageText) std::snprintf(pageText, static_cast<size_t>(pageSize), "%s", t.none);
    return;
  }
  const int page = static_cast<int>(itemData) + 1;
  const char* state = page > Count() ? t.newPage : page == Current() ? t.active : t.page;
  if (pageText) std::snprintf(pageText, static_cast<size_t>(pageSize), "%3i. %s", DisplayOffset() + page, state);
  if (!titleText || titleSize <= 0) return;
  const std::string title = PageTitleOf(page, std::min(titleSize - 1, kTitleShown));
  std::memcpy(titleText, title.data(), title.size());
  titleText[title.size()] = 0;
}

void DrawPageListRow(const DRAWITEMSTRUCT* item, ListControlDesc* record, PageRowDrawCallback callback,
                     int withMarks) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId)
    return;
  const int columns = std::clamp(record->columnCount, 1, LIST_CONTROL_MAX_COLUMNS);
  int32_t widths[LIST_CONTROL_MAX_COLUMNS] = {};
  for (int i = 0; i < columns; ++i) {
    widths[i] = static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    if (widths[i] <= 0) widths[i] = record->currentWidths[i];
  }
  COLORREF back = 0, fore = 0;
  PageRowColours(item->itemData, item->itemState, withMarks, &back, &fore);
  HDC dc = item->hDC;
  RECT row = item->rcItem;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  char pageText[64], title[kTitleShown + 1];
  PageRowTexts(item->itemData, pageText, sizeof pageText, title, sizeof title);
  if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW) {
    RECT r = row;
    r.left += 4;
    TextDrawFitted(dc, pageText, static_cast<int32_t>(std::strlen(pageText)), sizeof pageText, &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  RECT cell = row;
  cell.right = cell.left + widths[0];
  if (!callback) {
    RECT r = cell;
    r.left += 2;
    TextDrawFitted(dc, pageText, static_cast<int32_t>(std::strlen(pageText)), sizeof pageText, &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  }
  if (columns > 1) {
    RECT r{cell.right + 2, row.top, cell.right + widths[1], row.bottom};
    TextDrawFitted(dc, title, static_cast<int32_t>(std::strlen(title)), sizeof title, &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    cell.left = cell.right + widths[1];
  }
  if (withMarks && columns > 2) {
    RECT marks{cell.left, row.top, cell.left + widths[2], row.bottom};
    MarksCellDraw(dc, marks, static_cast<int>(item->itemData) + 1);
  }
  if (callback) callback(dc, &item->rcItem, static_cast<int32_t>(item->itemData));
}

void PageListRefresh(HWND list, HWND dialog) {
  PageChoiceState& choice = PageChoice();
  const PageListActions& actions = PageListModuleActions();
  const int count = Count(), current = Current();
  const bool edit = EditWord();
  const bool moves = edit || !actions.movesNeedEditWord;
  choice.chosenPage = current;
  Enable(dialog, kNewPage, count < actions.pageLast && edit && count >= current);
  Enable(dialog, kRebuild, count > 0 && moves);
  Enable(dialog, kInsert, count > 0 && moves);
  Enable(dialog, kDelete, count > 0 && moves);
  Enable(dialog, kSwap, count >= 2 && moves);
  if (!choice.editButtons)
    for (int id : {kNewPage, kInsert, kDelete, kSwap}) ShowWindow(GetDlgItem(dialog, id), SW_HIDE);
  Enable(dialog, kPrevious, current > 1);
  Enable(dialog, kNext, current < actions.pageLast && current <= count);
  choice.rowsShown = count + (current > count ? 1 : 0);
  ListCtrlRowsReset(list, &PageListRecord(), choice.rowsShown, current - 1);
}

int32_t PageListRowClick(HWND, int32_t row) {
  if (row >= 0 && row < Count()) PageChoice().chosenPage = row + 1;
  return row;
}

void SwapListRowClick(HWND, int32_t row) {
  if (row >= 0 && row < Count()) PageChoice().swapTarget = row + 1;
  else MessageBeep(MB_OK);
}

void PageListLayout(HWND dialog, HWND, const int32_t* offsets, int32_t x, int32_t y, int32_t width,
                    int32_t height) {
  int okLeft = 0, okTop = 0, bw = 0, bh = 0;
  if (!CommonLayout(dialog, offsets, x, y, width, height, &okLeft, &okTop, &bw, &bh)) return;
  const int dlgX = GetSystemMetrics(SM_CXDLGFRAME), dlgY = GetSystemMetrics(SM_CYDLGFRAME);
  Place(dialog, kStatus, dlgX, okTop + 4, 3 * bw + dlgX, bh - 4);
  const int editTop = okTop - bh - dlgY;
  int at = dlgX;
  for (int id : {kRebuild, kDelete, kInsert, kSwap}) {
    Place(dialog, id, at, editTop, bw, bh);
    at += bw + dlgX;
  }
  const int stepTop = editTop - bh - dlgY;
  at = dlgX;
  for (int id : {kPrevious, kNewPage, kNext}) {
    Place(dialog, id, at, stepTop, bw, bh);
    at += bw + dlgX;
  }
  FrameAndList(dialog, width, stepTop - dlgY);
  InvalidateRect(dialog, nullptr, TRUE);
}

void SwapListLayout(HWND dialog, HWND, const int32_t* offsets, int32_t x, int32_t y, int32_t width,
                    int32_t height) {
  int okLeft = 0, okTop = 0, bw = 0, bh = 0;
  if (!CommonLayout(dialog, offsets, x, y, width, height, &okLeft, &okTop, &bw, &bh)) return;
  FrameAndList(dialog, width, okTop - GetSystemMetrics(SM_CYDLGFRAME));
  InvalidateRect(dialog, nullptr, TRUE);
}

INT_PTR CALLBACK LapKijelolDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return TRUE;
  DialogMemory& m = g_memory[0];
  switch (message) {
    case WM_INITDIALOG:
      InitCommon(dialog, 0);
      PageListRefresh(m.list, dialog);
      Layout(dialog, 0);
      SetModulRc(ModuleResourceInstance());
      std::memset(&g_tips, 0, sizeof g_tips);
      SetToolTipWindow(&g_tips, dialog, kPrevious, 15004, 0);
      SetToolTipWindow(&g_tips, dialog, kNext, 15005, 0);
      SetToolTipWindow(&g_tips, dialog, kNewPage, 15003, 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
        case kNewPage:
          // A new page already shown is not asked for again.
          if (Count() >= Current()) {
            PageChoice().chosenPage = PageChoice().rowsShown + 1;
            EndDialog(dialog, 1);
          }
          return TRUE;
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case kRebuild:
          PageListTitlesCollect(dialog, 1);
          PageListRefresh(m.list, dialog);
          return TRUE;
        case kInsert:
          if (PageListModuleActions().insert(dialog) == 1) PageListRefresh(m.list, dialog);
          return TRUE;
        case kDelete:
          if (PageListModuleActions().remove(dialog) == 1) PageListRefresh(m.list, dialog);
          return TRUE;
        case kSwap:
          if (PageListModuleActions().swap(dialog) == 1) PageListRefresh(m.list, dialog);
          return TRUE;
        case kPrevious:
        case kNext:
          if (PageListModuleActions().step) PageListModuleActions().step(LOWORD(wParam) == kNext ? 1 : 0);
          else StepPage(LOWORD(wParam) == kNext ? 1 : 0);
          PageListRefresh(m.list, dialog);
          return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      return ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), 0) ? TRUE : FALSE;
    case WM_DRAWITEM:
      DrawPageListRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &PageListRecord(), nullptr, 1);
      return TRUE;
    case WM_SIZE:
      Resized(dialog, 0);
      return TRUE;
    case WM_MOVE:
      Moved(dialog, 0);
      return TRUE;
    case WM_HELP:
      HelpShow();
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) == kRestoreSize) {
        RestoreSize(dialog, 0);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      DestroyCommon(0);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK SwapListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogMemory& m = g_memory[1];
  switch (message) {
    case WM_INITDIALOG: {
      InitCommon(dialog, 1);
      PageChoiceState& choice = PageChoice();
      const int rows = choice.rowsShown > 0 ? choice.rowsShown : Count() + (Current() > Count() ? 1 : 0);
      ListCtrlRowsReset(m.list, &PageListRecord(), rows, Current() - 1);
      Layout(dialog, 1);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
        return TRUE;
      }
      return FALSE;
    case WM_NOTIFY:
      return ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam), 1) ? TRUE : FALSE;
    case WM_DRAWITEM:
      DrawPageListRow(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &PageListRecord(), nullptr, 1);
      return TRUE;
    case WM_SIZE:
      Resized(dialog, 1);
      return TRUE;
    case WM_MOVE:
      Moved(dialog, 1);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) == kRestoreSize) {
        RestoreSize(dialog, 1);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      DestroyCommon(1);
      return TRUE;
  }
  return FALSE;
}

int SelectPageDlg(int value) {
  const ApplDllVezMu* host = ModuleHost();
  HINSTANCE resources = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  PageTitlesLoad();
  PageChoice().editButtons = 1;
  InitCommonControls();
  if (DialogBoxParamA(resources, "LapKijelolBox", host ? host->MainWindowHandle : nullptr, LapKijelolDlg, 0) != 1)
    return value;
  int chosen = PageChoice().chosenPage;
  if (chosen == Current()) {
    SetPageToolbarButtons();
    return value;
  }
  if (chosen < 1) return value;
  // Beyond the last page the list can name: the last page there is.
  if (chosen > kPlanPageLast) chosen = std::max(1, Count());
  if (chosen == Current()) {
    SetPageToolbarButtons();
    return value;
  }
  if (chosen == Count() + 1) AppendNewPage();
  else GoToPage(chosen);
  return chosen;
}

}  // namespace modulelib
