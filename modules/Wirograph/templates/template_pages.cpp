// The box template pages of the file dialog hooks and their row painters.
#include "templates/template_pages.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "cp1250.h"
#include "devices/symbol_part_draw.h"
#include "devices/type_change_check.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "highlight.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "frame/module_shell.h"
#include "parts/part_lists.h"
#include "parts/part_rows.h"
#include "parts/row_paint.h"
#include "parts/symbol_part_rows.h"
#include "templates/template_dialogs.h"
#include "templates/template_libraries.h"
#include "templates/template_lists.h"
#include "win32_commctrl.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kList = 1828;
constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr COLORREF kGrey = RGB(192, 192, 192), kDark = RGB(127, 127, 127), kRed = RGB(255, 0, 0);
constexpr COLORREF kGreen = RGB(0, 255, 0), kBlack = RGB(0, 0, 0), kWhite = RGB(255, 255, 255);
constexpr COLORREF kUnplaced = RGB(228, 252, 228), kMark = RGB(255, 220, 220);
constexpr COLORREF kMarkCurrent = RGB(36, 36, 202), kMarkOther = RGB(72, 72, 202);
constexpr uintptr_t kPlaceholder = 32000;

ListControlDesc& ConnectsRecord(bool load) {
  static const int32_t widths[2] = {70, 341};
  static ListControlDesc loading = ListCtrlRecordMake("SblConnectsList", 2, 21141, kList, widths);
  static ListControlDesc saving = ListCtrlRecordMake("SblConnectsList", 2, 21141, kList, widths);
  return load ? loading : saving;
}

ListControlDesc& BesideRecord(bool load) {
  static const int32_t widths[7] = {70, 160, 30, 60, 30, 60, 160};
  static ListControlDesc loading = ListCtrlRecordMake("SblFromSablonList", 7, 21143, kList, widths);
  static ListControlDesc saving = ListCtrlRecordMake("SblConnectedList", 7, 21143, kList, widths);
  return load ? loading : saving;
}

ListControlDesc& FunctionsRecord(bool load) {
  static const int32_t widths[4] = {70, 300, 40, 60};
  static ListControlDesc loading = ListCtrlRecordMake("BoxFunctionsList", 4, 21155, kList, widths);
  static ListControlDesc saving = ListCtrlRecordMake("BoxFunctionsList", 4, 21155, kList, widths);
  return load ? loading : saving;
}

ListControlDesc& SymbolPartsRecord(bool load) {
  static const int32_t widths[4] = {90, 120, 80, 300};
  static ListControlDesc loading = ListCtrlRecordMake("SymbolSablonFromLst", 4, 21151, kList, widths);
  static ListControlDesc saving = ListCtrlRecordMake("SymbolSablonToLst", 4, 21151, kList, widths);
  return load ? loading : saving;
}

// The device's box terminals beside the function template (load: the function text and
// the template's text) or as they will be saved (the function text, box and page).
ListControlDesc& BoxFunctionsRecord(bool load) {
  static const int32_t loadWidths[4] = {74, 200, 260, 260};
  static const int32_t saveWidths[5] = {74, 258, 342, 36, 102};
  static ListControlDesc loading = ListCtrlRecordMake("BoxSablonFromLst", 4, 35001, kList, loadWidths);
  static ListControlDesc saving = ListCtrlRecordMake("BoxSablonToLst", 5, 35011, kList, saveWidths);
  return load ? loading : saving;
}

constexpr COLORREF kSelected = RGB(0, 0, 127), kEqualText = RGB(0, 232, 0), kDifferentText = RGB(232, 0, 0);
constexpr COLORREF kEmptyTemplate = RGB(255, 255, 0);

bool ForThisList(const DRAWITEMSTRUCT* item, const ListControlDesc* record) {
  return item && record && item->CtlType == ODT_LISTVIEW && static_cast<int32_t>(item->CtlID) == record->controlId;
}

RECT Column(const DRAWITEMSTRUCT* item, const ListControlDesc* record, int32_t c) {
  RECT r = item->rcItem;
  for (int32_t i = 0; i < c; ++i) r.left += record->currentWidths[i];
  r.right = r.left + record->currentWidths[c];
  return r;
}

void Cell(HDC dc, const DRAWITEMSTRUCT* item, const ListControlDesc* record, int32_t c, const char* text,
          size_t length) {
  RowText(dc, text, length, Column(item, record, c), 2, DT_LEFT | DT_TOP);
}

// The placeholder row: the list's own text on grey, in red.
bool PlaceholderDrawn(const DRAWITEMSTRUCT* item, HWND list) {
  if (item->itemData != kPlaceholder) return false;
  RowFill(item->hDC, item->rcItem, kGrey);
  SetTextColor(item->hDC, kRed);
  char text[261] = "";
  ListView_GetItemText(list, static_cast<int>(item->itemID), 0, text, 260);
  RowText(item->hDC, text, std::strlen(text), item->rcItem, 2, DT_LEFT | DT_TOP);
  return true;
}

INT_PTR PageProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, ListControlDesc& record,
                 void (*fill)(HWND, ListControlDesc*), void (*draw)(const DRAWITEMSTRUCT*, HWND, ListControlDesc*)) {
  static HWND list = nullptr;
  switch (message) {
    case WM_INITDIALOG:
      list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
      if (list) fill(list, &record);
      return TRUE;
    case WM_DRAWITEM:
      draw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), GetDlgItem(dialog, kList), &record);
      return TRUE;
    case WM_DESTROY: {
      HWND own = GetDlgItem(dialog, kList);
      if (own) ListCtrlColumnWidthsSave(&own, &record, kUserList);
      return FALSE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        DestroyWindow(dialog);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

void FillBoxConnectsTemplateRows(HWND list, ListControlDesc* record) {
  PartListRowsFill(list, record, static_cast<int32_t>(BoxConnectsTemplate().entries.size()), record->currentRow);
}

void FillBoxTerminalWorkRows(HWND list, ListControlDesc* record) {
  PartListRowsFill(list, record, TemplateBoxTerminalCount(), record->currentRow);
}

void FillFunctionsTemplateRows(HWND list, ListControlDesc* record) {
  PartListRowsFill(list, record, static_cast<int32_t>(FunctionsTemplate().entries.size()), record->currentRow);
}

void FillBoxTerminalRows(HWND list, ListControlDesc* record) {
  const ApparatusStore& d = TemplateDevice();
  int32_t rows = 0;
  if (d.record.typeNumber > 0) {
    rows = std::clamp<int32_t>(d.record.terminalCount, 0, kApparatusTerminals);
  } else {
    for (int32_t i = 0; i < kApparatusTerminals; ++i)
      if (d.terminals.point[i].placement > 0) rows = i + 1;
  }
  PartListRowsFill(list, record, rows, record->currentRow);
}

void FillSymbolPartRows(HWND list, ListControlDesc* record) {
  const ApparatusStore& d = TemplateDevice();
  int32_t rows = 0;
  if (d.record.typeNumber > 0) {
    rows = std::clamp<int32_t>(d.record.symbolCount, 0, kApparatusSymbols);
  } else {
    for (int32_t i = 0; i < kApparatusSymbols; ++i)
      if (d.symbols.symbol[i].symbolNumber > 0) rows = i + 1;
  }
  PartListRowsFill(list, record, rows, record->currentRow);
}

void DrawBoxTemplateRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!ForThisList(item, record)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  SetBkMode(dc, TRANSPARENT);
  if (PlaceholderDrawn(item, list)) return;
  const bool selected = item->itemState & ODS_SELECTED, focus = item->itemState & ODS_FOCUS;
  RowFill(dc, item->rcItem, selected || focus ? kDark : GetSysColor(COLOR_WINDOW));
  SetTextColor(dc, selected ? kWhite : kBlack);
  const std::vector<TemplateTerminalEntry>& entries = BoxConnectsTemplate().entries;
  if (item->itemData >= entries.size()) return;
  const TemplateTerminalEntry& e = entries[item->itemData];
  Cell(dc, item, record, 0, e.name, strnlen(e.name, sizeof e.name));
  Cell(dc, item, record, 1, e.text, strnlen(e.text, sizeof e.text));
}

void DrawTemplateBoxTerminalRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!ForThisList(item, record)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  SetBkMode(dc, TRANSPARENT);
  if (PlaceholderDrawn(item, list)) return;
  const size_t i = item->itemData;
  if (i >= static_cast<size_t>(kApparatusTerminals)) return;
  const TerminalPointRecord& t = BoxTerminalsWork()[i];
  const bool selected = item->itemState & ODS_SELECTED, focus = item->itemState & ODS_FOCUS;
  const bool onBox = t.placement > 0;
  RowFill(dc, item->rcItem, selected || focus ? kDark : onBox ? GetSysColor(COLOR_WINDOW) : kUnplaced);
  const COLORREF ink = selected ? kWhite : kBlack;
  const COLORREF mark =
      selected ? (static_cast<int32_t>(item->itemID) == record->currentRow ? kMarkCurrent : kMarkOther) : kMark;
  const std::vector<TemplateTerminalEntry>& entries = BoxConnectsTemplate().entries;
  const TemplateTerminalEntry* e = i < entries.size() ? &entries[i] : nullptr;
  char label[9] = {};
  TemplateTerminalLabel(static_cast<int32_t>(i), 1, t.number, label);
  if (e && (e->flag & kEntryNameDiffers)) RowFill(dc, Column(item, record, 0), mark);
  if (e && (e->flag & kEntryTextDiffers)) RowFill(dc, Column(item, record, 1), mark);
  SetTextColor(dc, ink);
  Cell(dc, item, record, 0, label, std::strlen(label));
  Cell(dc, item, record, 1, t.label, strnlen(t.label, 73));
  if (onBox) {
    char text[48];
    std::snprintf(text, sizeof text, "(%2i): ", t.placement);
    Cell(dc, item, record, 2, text, std::strlen(text));
    BoxTerminalReference(TemplateDevice(), t, text);
    Cell(dc, item, record, 3, text, std::strlen(text));
  }
  if (!e) return;
  SetTextColor(dc, (e->flag & kEntryNameDiffers) ? kRed : kGreen);
  Cell(dc, item, record, 4, "<---", 4);
  Cell(dc, item, record, 5, e->name, strnlen(e->name, sizeof e->name));
  SetTextColor(dc, (e->flag & kEntryTextDiffers) ? kRed : kGreen);
  Cell(dc, item, record, 6, e->text, strnlen(e->text, sizeof e->text));
}

void DrawBoxTerminalRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode) {
  if (!ForThisList(item, record)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  SetBkMode(dc, TRANSPARENT);
  if (PlaceholderDrawn(item, list)) return;
  const size_t i = item->itemData;
  if (i >= static_cast<size_t>(kApparatusTerminals)) return;
  const ApparatusStore& device = TemplateDevice();
  const TerminalPointRecord& t = device.terminals.point[i];
  const bool selected = item->itemState & ODS_SELECTED, focus = item->itemState & ODS_FOCUS;
  const bool onBox = t.placement > 0;
  RowFill(dc, item->rcItem,
          selected ? kSelected : focus ? kDark : onBox ? GetSysColor(COLOR_WINDOW) : kUnplaced);
  const COLORREF ink = selected ? kWhite : kBlack;
  SetTextColor(dc, ink);
  char label[9] = {};
  TemplateTerminalLabel(static_cast<int32_t>(i), 1, t.number, label);
  Cell(dc, item, record, 0, label, std::strlen(label));
  Cell(dc, item, record, 1, t.label, strnlen(t.label, 73));
  const size_t functionLength = strnlen(t.secondLabel, 73);
  if (mode != 1) {
    Cell(dc, item, record, 2, t.secondLabel, functionLength);
    if (!onBox) return;
    char text[48];
    std::snprintf(text, sizeof text, "(%2i): ", t.placement);
    Cell(dc, item, record, 3, text, std::strlen(text));
    BoxTerminalReference(device, t, text);
    Cell(dc, item, record, 4, text, std::strlen(text));
    return;
  }
  // Against the function template: the entry the terminal matched colours its function
  // text and shows its own text beside it.
  const int32_t* map = TemplateMaps().box;
  const int32_t entry = map ? map[i] : 0;
  const std::vector<TemplateTerminalEntry>& entries = FunctionsTemplate().entries;
  const TemplateTerminalEntry* e = entry > 0 && static_cast<size_t>(entry) <= entries.size() ? &entries[entry - 1] : nullptr;
  const bool matched = e && (e->flag & kEntryBoxMatch);
  COLORREF colour = ink;
  if (matched && (e->flag & kEntryFunctionEqual)) colour = kEqualText;
  if (e && EmptyFunctionRead() && (e->flag & kEntryTextEmpty)) {
    RECT cell = Column(item, record, 2);
    cell.top += 1;
    RowFill(dc, cell, kEmptyTemplate);
    colour = kDifferentText;
  } else if (e && (e->flag & kEntryFunctionDiffers) && !(e->flag & kEntryTextEmpty)) {
    colour = kDifferentText;
  }
  SetTextColor(dc, colour);
  Cell(dc, item, record, 2, t.secondLabel, functionLength);
  if (matched) Cell(dc, item, record, 3, e->text, strnlen(e->text, sizeof e->text));
  SetTextColor(dc, ink);
}

namespace {

constexpr COLORREF kPlacedPart = RGB(244, 244, 196), kFocusPart = RGB(167, 167, 167), kRule = RGB(164, 164, 164);
constexpr int32_t kLine = 14;

COLORREF DrawingBackground() {
  return ModuleBaseState() ? static_cast<COLORREF>(ModuleBaseState()->BackgroundColor) : kWhite;
}

void CentredLine(HDC dc, const std::string& text, int32_t left, int32_t right, int32_t top) {
  RowText(dc, text.c_str(), text.size(), RECT{left, top, right, top + kLine}, 0, DT_CENTER | DT_TOP);
}

// The colours of a connection's function text against its template entry: the text
// colour, and whether the cell is marked yellow (the template's text is empty).
struct FunctionLook {
  COLORREF ink;
  bool empty;
  const TemplateTerminalEntry* entry;
};
FunctionLook FunctionLookOf(int32_t part, int32_t k, COLORREF ink) {
  FunctionLook look{ink, false, nullptr};
  const int32_t* map = TemplateMaps().symbol;
  const int32_t t = map ? map[part * 16 + k] : 0;
  const std::vector<TemplateTerminalEntry>& entries = FunctionsTemplate().entries;
  if (t <= 0 || static_cast<size_t>(t) > entries.size()) return look;
  const TemplateTerminalEntry& e = entries[t - 1];
  if (!(e.flag & kEntrySymbolMatch)) return look;
  look.entry = &e;
  if (e.flag & kEntryFunctionEqual) look.ink = kEqualText;
  if (EmptyFunctionRead() && (e.flag & kEntryTextEmpty)) {
    look.empty = true;
    look.ink = kDifferentText;
  } else if ((e.flag & kEntryFunctionDiffers) && !(e.flag & kEntryTextEmpty)) {
    look.ink = kDifferentText;
  }
  return look;
}

}  // namespace

void DrawSymbolPartRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode) {
  if (!ForThisList(item, record)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  SetBkMode(dc, TRANSPARENT);
  if (PlaceholderDrawn(item, list)) return;
  const size_t p = item->itemData;
  if (p >= static_cast<size_t>(kApparatusSymbols)) return;
  const int32_t part = static_cast<int32_t>(p);
  ApparatusSymbolRecord& r = SymbolPartsWork()[p];
  const bool selected = item->itemState & ODS_SELECTED, focus = item->itemState & ODS_FOCUS;
  const bool placed = r.placed >= 1;
  COLORREF back = placed ? kPlacedPart : kUnplaced, ink = kBlack, picture = DrawingBackground();
  if (selected) {
    back = kSelected;
    ink = kWhite;
    picture = IsWorkColorLow() ? RGB(0, 0, 40) : RGB(255, 255, 216);
  } else if (focus) {
    back = picture = kFocusPart;
  }
  const RECT& row = item->rcItem;
  RowFill(dc, row, back);
  if (r.symbolNumber < 1) {
    SetTextColor(dc, kRed);
    const char* none = "Nincs megadva!";
    RowText(dc, none, std::strlen(none), RECT{row.left, row.top + 42, row.right, row.top + 84}, 0, DT_CENTER | DT_TOP);
    return;
  }
  const int32_t pictureColumn = mode == 1 ? 0 : 1, terminalColumn = mode == 1 ? 1 : 2;
  if (r.placed < 2) LoadSymbolConnectionGeometry(SymbolPartsWork(), part, 0);
  RECT cell = Column(item, record, pictureColumn);
  cell.top -= 1;
  DrawingDataAdress(0);
  SymbolPartPreviewPaint(dc, picture, cell, r, part);
  DrawingDataAdress(1);
  RowLine(dc, kRule, PS_SOLID, row.left, row.top, row.right, row.top);
  RowLine(dc, kRule, PS_SOLID, row.left, row.bottom - 1, row.right, row.bottom - 1);
  SetTextColor(dc, ink);
  if (mode != 1) {
    const RECT c0 = Column(item, record, 0);
    if (!placed) {
      CentredLine(dc, "Nincs", c0.left, c0.right, row.top + 29);
      CentredLine(dc, "elhelyezve", c0.left, c0.right, row.top + 29 + kLine);
    } else {
      char text[48];
      CentredLine(dc, "Elhelyezve:", c0.left, c0.right, row.top + 29);
      std::snprintf(text, sizeof text, "%i. lap", r.page + PageList().counts[0] + PageList().counts[1]);
      CentredLine(dc, text, c0.left, c0.right, row.top + 29 + kLine);
      std::string columnText, rowText;
      SymbolPartCellTexts(r.column, r.row, columnText, rowText);
      double x = 0, y = 0;
      GridCellToPoint(r.column, r.row, &x, &y);
      std::snprintf(text, sizeof text, " (%imm)", static_cast<int>(x));
      CentredLine(dc, columnText + text, c0.left, c0.right, row.top + 29 + 2 * kLine);
      std::snprintf(text, sizeof text, " (%imm)", static_cast<int>(y));
      CentredLine(dc, rowText + text, c0.left, c0.right, row.top + 29 + 3 * kLine);
    }
  }
  const int32_t count = std::clamp<int32_t>(r.terminalTextCount, 0, 16);
  const RECT terminals = Column(item, record, terminalColumn);
  const RECT functions = Column(item, record, terminalColumn + 1);
  const RECT templates = Column(item, record, terminalColumn + 2);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t top = row.top + kLine * k;
    RowLine(dc, kRule, PS_DOT, terminals.left, top + kLine, row.right, top + kLine);
    SetTextColor(dc, ink);
    const std::string name = SymbolPartTerminalName(part, r, k);
    RowText(dc, name.c_str(), name.size(), RECT{terminals.left, top, terminals.right, top + kLine}, 2, DT_LEFT | DT_TOP);
    const FunctionLook look = mode == 1 ? FunctionLookOf(part, k, ink) : FunctionLook{ink, false, nullptr};
    if (look.empty) RowFill(dc, RECT{functions.left, top + 1, functions.right, top + kLine}, kEmptyTemplate);
    SetTextColor(dc, look.ink);
    RowText(dc, r.terminalLabel[k], strnlen(r.terminalLabel[k], 73), RECT{functions.left, top, functions.right, top + kLine},
            2, DT_LEFT | DT_TOP);
    if (mode == 1 && look.entry) {
      const TemplateTerminalEntry& e = *look.entry;
      SetTextColor(dc, (e.flag & kEntryFunctionEqual) ? kEqualText : (e.flag & kEntryFunctionDiffers) ? kDifferentText : ink);
      RowText(dc, e.text, strnlen(e.text, sizeof e.text), RECT{templates.left, top, templates.right, top + kLine}, 2,
              DT_LEFT | DT_TOP);
    }
  }
  SetTextColor(dc, ink);
}

INT_PTR CALLBACK SblConnectsListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageProc(dialog, message, wParam, lParam, ConnectsRecord(TemplateLoadMode() == 1), FillBoxConnectsTemplateRows,
                  DrawBoxTemplateRow);
}

INT_PTR CALLBACK BoxTemplateListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageProc(dialog, message, wParam, lParam, BesideRecord(TemplateLoadMode() == 1), FillBoxTerminalWorkRows,
                  DrawTemplateBoxTerminalRow);
}

namespace {

HWND PageInTab(HWND tabControl, const char* name, DLGPROC procedure) {
  HWND page = CreateDialogParamA(ModuleResourceInstance(), name, GetParent(tabControl), procedure, 0);
  if (!page) return nullptr;
  RECT area{};
  GetWindowRect(tabControl, &area);
  SendMessageA(tabControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
  POINT corner{area.left, area.top};
  ScreenToClient(GetParent(tabControl), &corner);
  SetWindowPos(page, HWND_TOP, corner.x, corner.y, area.right - area.left, area.bottom - area.top, SWP_SHOWWINDOW);
  return page;
}

}  // namespace

HWND BoxTemplatePageCreate(HWND tabControl, int32_t tab) {
  const char* name = TemplateLoadMode() == 1 ? "BoxDeviceListFromBox" : "BoxDeviceListBox";
  return PageInTab(tabControl, name, tab == 0 ? SblConnectsListDlgProc : BoxTemplateListDlgProc);
}

void DrawFunctionTemplateRow(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!ForThisList(item, record)) return;
  ListColumnWidthsGet(item, record);
  HDC dc = item->hDC;
  SetBkMode(dc, TRANSPARENT);
  if (PlaceholderDrawn(item, list)) return;
  const std::vector<TemplateTerminalEntry>& entries = FunctionsTemplate().entries;
  if (item->itemData >= entries.size()) return;
  const TemplateTerminalEntry& e = entries[item->itemData];
  const bool compare = TemplateLoadMode() == 1;
  const bool matched = e.flag != 0;
  const bool selected = item->itemState & ODS_SELECTED, focus = item->itemState & ODS_FOCUS;
  COLORREF row = GetSysColor(COLOR_WINDOW), ink = kBlack;
  if (selected) {
    row = !compare || matched ? RGB(0, 0, 127) : RGB(128, 128, 128);
    ink = kWhite;
  } else if (focus) {
    row = kDark;
  } else if (compare) {
    row = matched ? GetSysColor(COLOR_WINDOW) : kGrey;
    ink = (e.flag & kEntryFunctionEqual) ? RGB(0, 192, 0) : (e.flag & kEntryFunctionDiffers) ? RGB(192, 0, 0) : kBlack;
  }
  RowFill(dc, item->rcItem, row);
  SetTextColor(dc, ink);
  Cell(dc, item, record, 0, e.name, strnlen(e.name, sizeof e.name));
  Cell(dc, item, record, 1, e.text, strnlen(e.text, sizeof e.text));
  const char* arrow = compare ? (matched ? "--->" : "-") : "<---";
  RowText(dc, arrow, std::strlen(arrow), Column(item, record, 2), 0, DT_CENTER | DT_TOP);
  const char* kind = (e.flag & kEntrySymbolMatch) ? "Szimból"_cp.c_str() : (e.flag & kEntryBoxMatch) ? "Doboz" : "-";
  Cell(dc, item, record, 3, kind, std::strlen(kind));
}

INT_PTR CALLBACK FunctionTemplateListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return PageProc(dialog, message, wParam, lParam, FunctionsRecord(TemplateLoadMode() == 1), FillFunctionsTemplateRows,
                  DrawFunctionTemplateRow);
}

INT_PTR CALLBACK SymbolTemplateListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_MEASUREITEM) {
    auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
    measure->itemHeight = static_cast<UINT>(SymbolRowHeight(TemplatePartRowTerminals()));
    return TRUE;
  }
  const auto draw = [](const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
    DrawSymbolPartRow(item, list, record, TemplateLoadMode() == 1 ? 1 : 0);
  };
  return PageProc(dialog, message, wParam, lParam, SymbolPartsRecord(TemplateLoadMode() == 1), FillSymbolPartRows,
                  draw);
}

INT_PTR CALLBACK BoxTemplateFunctionListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto draw = [](const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
    DrawBoxTerminalRow(item, list, record, TemplateLoadMode() == 1 ? 1 : 0);
  };
  return PageProc(dialog, message, wParam, lParam, BoxFunctionsRecord(TemplateLoadMode() == 1), FillBoxTerminalRows,
                  draw);
}

HWND FunctionTemplatePageCreate(HWND tabControl, int32_t tab) {
  DLGPROC procedure = tab == 1   ? SymbolTemplateListDlgProc
                      : tab == 2 ? BoxTemplateFunctionListDlgProc
                                 : FunctionTemplateListDlgProc;
  return PageInTab(tabControl, "DeviceFunctionsListBox", procedure);
}
