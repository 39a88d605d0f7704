// The views window of a cabinet symbol over the base's element tool window: one row of
// 225 pixels per view with its data and picture, the front view first; the view that
// carries the plate cut-out plan shows the plan made from its distances. OK takes the
// chosen row's view with the symbol.
#include "symbolchoice/cabinet_views.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "dialogs/all_sources_list.h"
#include "base_state.h"
#include "dialogs/picker_dialogs.h"
#include "cp1250.h"
#include "dialog_place.h"
#include "frame/list_ctrl.h"
#include "host_base_state.h"
#include "plate_cutout.h"
#include "record_api.h"
#include "segbase.h"
#include "symbolchoice/catpicker_symbol_picture.h"
#include "dialogs/symbol_preview.h"
#include "symbolchoice/symbol_selection.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace catpicker {
namespace {

constexpr int kViewsList = 14001, kSecondList = 14011;
constexpr int kRowPixels = 225, kLinePixels = 14, kTextTop = 99;
constexpr int32_t kSymbolLevel = 1, kDrawingSegment = 1, kPlaceSegment = 2, kMaterialSegment = 4;
constexpr int32_t kColumnWidths[2] = {144, 320};
constexpr int32_t kPlateSettingsAt = 497;
constexpr UINT_PTR kLeaveTimer = 1;
constexpr UINT kLeaveCheckMs = 100;
constexpr UINT_PTR kHoverTimer = 10000;

struct ViewsWindow {
  HWND window = nullptr;
  bool modal = false;
  HWND owner = nullptr;
  int32_t symbol = 0;
  POINT beside{};
  HWND anchor = nullptr;   // the matrix cell the popup opened from, or none
  bool entered = false;    // the cursor has been over the popup
  PlaceSymbolRecord front{};
  CabinetViewsRecord record{};
  char material[16] = "?";
};
ViewsWindow g_views;
ListControlDesc g_columns{};

void QuietErrors(int, const char*) {}

// The drawing of a segment of the window's symbol, as read.
std::vector<uint8_t> SegmentDrawing(int32_t segment) {
  std::vector<uint8_t> bytes;
  const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(QuietErrors);
  if (SymbolDrawingToPaste(Symbols().unit, kSymbolLevel, g_views.symbol, segment) > 0) {
    const RecordBufferDesc* paste = GetPasteDataAdress();
    if (paste && paste->data && paste->position) bytes.assign(paste->data, paste->data + paste->position->end + 13);
  }
  DataBaseSetErrorMapping(reporting);
  return bytes;
}

// The plate cut-out plan of the view into the paste buffer: the base's plate settings
// with the plate's size and the views record's distances, and the table of cut-outs.
std::vector<uint8_t> PlatePlan(const PlaceSymbolRecord& place) {
  PlateCutoutAttrib plate{};
  std::memcpy(&plate, DatabaseState() + kPlateSettingsAt, sizeof plate);
  plate.width = place.sizeX;
  plate.height = place.sizeZ;
  plate.top = g_views.record.back;
  plate.bottom = g_views.record.front;
  plate.right = g_views.record.right;
  plate.left = g_views.record.left;
  PlateCutoutList list{};
  std::memcpy(list.part.version, "V10.0", 6);
  list.part.count = static_cast<uint16_t>(CabinetPlateCutoutCount(plate));
  for (int i = 0; i < list.part.count && i < kPlateCutoutMaximum; ++i) {
    PlateCutoutData& e = list.entries[i];
    e.index = i;
    if (i < 4) {
      e.identifier = 1 + i;
      e.holeDiameter = 42, e.outerDiameter = 66;
    } else if (i < 7) {
      e.identifier = 55 + i - 4;
      e.holeDiameter = 32, e.outerDiameter = 56;
    } else if (i < 11) {
      e.identifier = 108 + i - 7;
      e.holeDiameter = 24, e.outerDiameter = 42;
    } else if (i < 17) {
      e.identifier = 212 + i - 11;
      e.holeDiameter = 16, e.outerDiameter = 28;
    } else {
      e.identifier = 301 + i;
      e.holeDiameter = 8, e.outerDiameter = 14;
    }
  }
  LemezKivagasGraphfic(&plate, &list, 0, 1.0);
  std::vector<uint8_t> bytes;
  const RecordBufferDesc* paste = GetPasteDataAdress();
  if (paste && paste->data && paste->position) bytes.assign(paste->data, paste->data + paste->position->end + 13);
  return bytes;
}

std::string Format(const char* format, double value) {
  char text[96];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

std::vector<std::string> RowLines(int row) {
  const CabinetViewsRecord& r = g_views.record;
  std::vector<std::string> lines;
  if (row == 0) {
    const PlaceSymbolRecord& p = g_views.front;
    lines = {"Elől nézet"_cp.c_str(), "", Format("'X' méret= %7.2f [mm]"_cp.c_str(), p.sizeX),
             Format("'Y' méret= %7.2f [mm]"_cp.c_str(), p.sizeY), Format("'Z' méret= %7.2f [mm]"_cp.c_str(), p.sizeZ)};
    char rating[64] = {};
    IPTextSet(p.ipRating, rating, sizeof rating);
    lines.push_back("IP védettség: "_cp.c_str() + std::string(rating));
    lines.push_back(std::string("Anyagszám: "_cp.c_str()) + g_views.material);
    return lines;
  }
  const CabinetView& view = r.views[row - 1];
  lines = {std::string(view.name, strnlen(view.name, sizeof view.name)), ""};
  if (row == CabinetPlateRow(r)) {
    lines.push_back("Lemez kivágásterv"_cp.c_str());
    lines.push_back("\tezen a nézeten!"_cp.c_str());
    lines.push_back(Format("Bal távolság= %.2f [mm]"_cp.c_str(), r.left));
    lines.push_back(Format("Jobb távolság= %.2f [mm]"_cp.c_str(), r.right));
    lines.push_back(Format("Hátul távolság= %.2f [mm]"_cp.c_str(), r.back));
    lines.push_back(Format("Elől távolság= %.2f [mm]"_cp.c_str(), r.front));
  }
  return lines;
}

void RowDraw(const DRAWITEMSTRUCT* draw) {
  const int row = static_cast<int>(draw->itemData);
  const RECT& rect = draw->rcItem;
  const bool selected = draw->itemState & ODS_SELECTED, focused = draw->itemState & ODS_FOCUS;
  const bool plate = row >= 1 && row == CabinetPlateRow(g_views.record);
  ApplDllVezMu* host = Selection().host;
  COLORREF back = plate ? RGB(208, 240, 208) : RGB(255, 255, 255), text = RGB(0, 0, 0);
  COLORREF picture = HostBaseState(host)
                         ? static_cast<COLORREF>(HostBaseState(host)->PreviewBackgroundColor)
                         : RGB(255, 255, 255);
  if (selected) {
    back = RGB(0, 0, 127);
    text = RGB(255, 255, 255);
    picture = RGB(238, 238, 238);
  } else if (focused) {
    back = picture = RGB(167, 167, 167);
  }
  RowPaint(draw->hDC, rect, back, text);
  const int textRight = rect.left + ListView_GetColumnWidth(draw->hwndItem, 0);
  const std::vector<std::string> lines = RowLines(row);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = rect.top + kTextTop + static_cast<int>(i) * kLinePixels;
    if (top + kLinePixels > rect.bottom - 2) break;
    RECT cell{rect.left + 2, top, textRight - 2, top + kLinePixels};
    const bool right = !lines[i].empty() && lines[i][0] == '\t';
    const std::string shown = right ? lines[i].substr(1) : lines[i];
    DrawTextA(draw->hDC, shown.c_str(), -1, &cell,
              DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | (right ? DT_RIGHT : DT_LEFT));
  }
  RECT cell{textRight, rect.top + 1, rect.right, rect.bottom - 2};
  if (g_views.symbol >= 1 && cell.right > cell.left) {
    SymbolPictureItem item;
    item.number = g_views.symbol;
    SymbolPictureShow show;
    show.frame = false;
    if (plate) {
      item.drawing = PlatePlan(g_views.record.views[row - 1].place);
      show.designation = false;
    } else {
      item.place = row == 0 ? g_views.front : g_views.record.views[row - 1].place;
      item.drawing = SegmentDrawing(row == 0 ? kDrawingSegment : kCabinetViewsSegment + row);
    }
    ListPictureDraw(draw->hDC, picture, cell, item, show);
  }
  RECT line{rect.left, rect.bottom - 2, rect.right, rect.bottom};
  RowPaint(draw->hDC, line, RGB(164, 164, 164), text);
}

HWND Button(HWND window, const char* text, int id, int x, int y, int width, int height) {
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
  HWND button = CreateWindowExA(0, "BUTTON", text, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, x, y, width,
                                height, window, reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), instance, nullptr);
  SendMessageA(button, WM_SETFONT, SendMessageA(window, WM_GETFONT, 0, 0), TRUE);
  return button;
}

void Init(HWND window) {
  g_views.window = window;
  SetWindowTextA(window, "Szekrény nézetek képei:"_cp.c_str());
  SetDlgSysMenu(window);
  g_columns = ListCtrlRecordMake("WiewsTools", 2, 305, kViewsList, kColumnWidths);
  HWND list = ListCtrlColumnsCreate(window, PickerResources().instance, &g_columns, kUserListIni);
  if (!list) list = GetDlgItem(window, kViewsList);
  if (Selection().host) ListView_SetBkColor(list, Selection().host->FindToolBrush);
  const int rows = g_views.record.count + 1;
  for (int i = 0; i < rows; ++i) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = i;
    item.pszText = const_cast<char*>("");
    item.lParam = i;
    SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  ShowWindow(GetDlgItem(window, kSecondList), SW_HIDE);
  // The window fitted to the list: its columns, and as many rows as the screen holds.
  const int frame = GetSystemMetrics(SM_CXDLGFRAME), caption = GetSystemMetrics(SM_CYCAPTION);
  int width = ListView_GetColumnWidth(list, 0) + ListView_GetColumnWidth(list, 1) + 3 * frame;
  const int most = std::max(1, (GetSystemMetrics(SM_CYSCREEN) - 4 * caption) / kRowPixels - 1);
  const int shown = std::min(rows, most);
  if (shown < rows) width += GetSystemMetrics(SM_CXVSCROLL);
  const int listHeight = shown * kRowPixels + 4;
  MoveWindow(list, 0, 0, width, listHeight, TRUE);
  SIZE text{};
  HDC dc = GetDC(window);
  GetTextExtentPoint32A(dc, "Rendben", 7, &text);
  ReleaseDC(window, dc);
  const int buttonWidth = text.cx + 2 * caption, buttonTop = listHeight + 2;
  Button(window, "Rendben", IDOK, width - buttonWidth - 4, buttonTop, buttonWidth, caption - 2);
  if (g_views.modal) Button(window, "Eldob", IDCANCEL, width - 2 * buttonWidth - 8, buttonTop, buttonWidth, caption - 2);
  RECT outer{0, 0, width, listHeight + caption + 4};
  AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top, SWP_NOMOVE | SWP_NOZORDER);
  const int32_t gap = 0;
  DialogBoxPontMelleIgazit(window, &g_views.beside, &gap, nullptr);
  // Beside a matrix cell the cursor goes over by the cell's width, onto the window.
  if (g_views.anchor) {
    RECT cell{}, placed{};
    GetWindowRect(g_views.anchor, &cell);
    GetWindowRect(window, &placed);
    POINT cursor{};
    GetCursorPos(&cursor);
    const int step = cell.right - cell.left;
    SetCursorPos(placed.left >= cell.left ? cursor.x + step : cursor.x - step, cursor.y);
  }
  g_views.entered = false;
  if (!g_views.modal) SetTimer(window, kLeaveTimer, kLeaveCheckMs, nullptr);
  LVITEMA state{};
  state.stateMask = state.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&state));
  ShowWindow(window, SW_SHOW);
}

void Choose(HWND window) {
  const int row = ListView_GetNextItem(GetDlgItem(window, kViewsList), -1, LVNI_SELECTED);
  if (row < 0) {
    MessageBeep(0);
    return;
  }
  SymbolRun& s = Symbols();
  s.view = row + 1;
  s.current = g_views.symbol;
  if (g_views.modal) {
    EndDialog(window, 1);
    return;
  }
  const HWND owner = g_views.owner;
  DestroyWindow(window);
  PostMessageA(owner, WM_COMMAND, IDOK, 0);
}

void Close(HWND window) {
  if (g_views.modal)
    EndDialog(window, 0);
  else
    DestroyWindow(window);
}

INT_PTR CALLBACK ViewsProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Init(window);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != static_cast<UINT>(kViewsList)) return FALSE;
      item->itemHeight = kRowPixels;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* draw = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!draw || draw->CtlID != static_cast<UINT>(kViewsList)) return FALSE;
      RowDraw(draw);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == static_cast<UINT_PTR>(kViewsList) && header->code == NM_DBLCLK) {
        Choose(window);
        return TRUE;
      }
      if (header && header->idFrom == static_cast<UINT_PTR>(kViewsList) && header->code == LVN_KEYDOWN) {
        const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey;
        if (key == VK_ESCAPE || key == VK_END || key == VK_F1 || key == VK_F2) Close(window);
        return TRUE;
      }
      return FALSE;
    }
    case WM_TIMER: {
      // The popup closes once the cursor has left it.
      if (wParam != kLeaveTimer || g_views.modal) return FALSE;
      POINT cursor{};
      RECT area{};
      GetCursorPos(&cursor);
      GetWindowRect(window, &area);
      const bool inside =
          cursor.x >= area.left && cursor.x < area.right && cursor.y >= area.top && cursor.y < area.bottom;
      if (inside) g_views.entered = true;
      else if (g_views.entered) DestroyWindow(window);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (wParam != 1006) return FALSE;
      ListCtrlColumnWidthsSet(GetDlgItem(window, kViewsList), kColumnWidths, 2);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) Choose(window);
      if (LOWORD(wParam) == IDCANCEL) Close(window);
      return TRUE;
    case WM_DESTROY: {
      HWND list = GetDlgItem(window, kViewsList);
      if (list) ListCtrlColumnWidthsSave(&list, &g_columns, kUserListIni);
      KillTimer(window, kLeaveTimer);
      g_views.window = nullptr;
      g_views.anchor = nullptr;
      return FALSE;
    }
  }
  return FALSE;
}

// The symbol's data for the window: its place record (the selection's kept record put
// back afterwards), views record and material number. Without views only the matrix
// shows the window, with the front view alone.
bool Prepare(HWND owner, int32_t symbol, bool frontAlone = false) {
  const SymbolRun& s = Symbols();
  if (symbol < 1) return false;
  if (CabinetViewsRead(s.unit, symbol, &g_views.record) < 1 && !frontAlone) return false;
  // Read beside the selection's own place record, which stays as it is.
  const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(QuietErrors);
  if (PlaceSymbolRecordRead(s.unit, kSymbolLevel, symbol, kPlaceSegment, &g_views.front) < 0)
    g_views.front = PlaceSymbolRecord{};
  DataBaseSetErrorMapping(reporting);
  CabinetMaterialRead(s.unit, symbol, g_views.material);
  g_views.symbol = symbol;
  g_views.owner = owner;
  return true;
}

}  // namespace

int32_t CabinetViewsRead(int32_t unit, int32_t number, CabinetViewsRecord* record) {
  std::memset(record, 0, sizeof *record);
  int read = 0;
  const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(QuietErrors);
  const int result =
      DataBaseSegmensRead(unit, kSymbolLevel, number, kCabinetViewsSegment, record, sizeof *record, &read);
  DataBaseSetErrorMapping(reporting);
  if (result < 0 || read < 10 || std::memcmp(record->version, "V10.0", 6) != 0) {
    std::memset(record, 0, sizeof *record);
    return 0;
  }
  record->count = std::clamp(record->count, 0, kCabinetViewsMost);
  for (CabinetView& view : record->views) view.name[sizeof view.name - 1] = 0;
  return record->count;
}

int32_t CabinetPlateRow(const CabinetViewsRecord& record) {
  const int32_t row = record.plateView - 1;
  return row >= 1 && row <= record.count ? row : 0;
}

int32_t CabinetPlateCutoutCount(const PlateCutoutAttrib& plate) {
  const double margin = plate.gap;
  const double usableWidth = plate.width - plate.right - plate.left - 2 * margin;
  const double usableHeight = plate.height - plate.top - plate.bottom - 2 * margin;
  int32_t count = plate.width * plate.height < 240000 ? 31 : 28;
  if (usableWidth < 66) count = 1;
  if (usableHeight < 66) count = std::max(1, static_cast<int32_t>(usableWidth / (margin + 66)));
  return count;
}

void CabinetMaterialRead(int32_t unit, int32_t number, char* material16) {
  std::memset(material16, 0, 16);
  int read = 0;
  const DataBaseErrorMapping reporting = DataBaseSetErrorMapping(QuietErrors);
  int length = 0;
  int lengths[16] = {};
  // The segment must be exactly 15 bytes long.
  const bool sized = DataBaseGetSegmens(unit, kSymbolLevel, number, &length, lengths, 16) >= 0 &&
                     length >= kMaterialSegment && lengths[kMaterialSegment - 1] == 15;
  if (!sized || DataBaseSegmensRead(unit, kSymbolLevel, number, kMaterialSegment, material16, 15, &read) < 0 ||
      read != 15) {
    std::snprintf(material16, 16, "?");
  }
  material16[15] = 0;
  DataBaseSetErrorMapping(reporting);
}

bool CabinetViewAsk(HWND dialog) {
  SymbolRun& s = Symbols();
  if (s.current < 1 || s.view != 0 || CabinetViewsOpen()) return true;
  if (!Prepare(dialog, s.current)) return true;
  g_views.modal = true;
  g_views.anchor = nullptr;
  RECT ok{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
  g_views.beside = POINT{ok.right, ok.top - (ok.bottom - ok.top) / 2};
  ApplDllVezMu* host = Selection().host;
  DialogBoxParamA(host ? host->BaseResourceInstance : nullptr, "ElemToolDlg", dialog, ViewsProc, 0);
  g_views.modal = false;
  return s.view != 0;
}

void CabinetViewsPopup(HWND dialog, const RECT& row) {
  if (CabinetViewsOpen()) return;
  Symbols().view = 0;
  if (!Prepare(dialog, Symbols().current)) return;
  g_views.modal = false;
  g_views.anchor = nullptr;
  g_views.beside = POINT{row.right, (row.top + row.bottom) / 2};
  ApplDllVezMu* host = Selection().host;
  CreateDialogParamA(host ? host->BaseResourceInstance : nullptr, "ElemToolDlg", dialog, ViewsProc, 0);
}

void CabinetViewsPopupBeside(HWND dialog, HWND cell, int32_t symbol) {
  if (CabinetViewsOpen() || !cell || symbol < 1) return;
  Symbols().view = 0;
  KillTimer(dialog, kHoverTimer);
  if (!Prepare(dialog, symbol, true)) return;
  g_views.modal = false;
  g_views.anchor = cell;
  RECT r{};
  GetWindowRect(cell, &r);
  g_views.beside = POINT{r.right, (r.top + r.bottom) / 2};
  ApplDllVezMu* host = Selection().host;
  CreateDialogParamA(host ? host->BaseResourceInstance : nullptr, "ElemToolDlg", dialog, ViewsProc, 0);
}

void CabinetViewsClose() {
  if (g_views.window && !g_views.modal) DestroyWindow(g_views.window);
}

bool CabinetViewsOpen() { return g_views.window != nullptr; }

HWND CabinetViewsWindow() { return g_views.window; }

}  // namespace catpicker
