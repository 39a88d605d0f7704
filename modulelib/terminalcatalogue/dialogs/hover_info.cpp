// The hover information window of a maker's catalogue page: resting the mouse on a row
// of the type or item list opens "EmptyDlg" beside the cursor with the data of that row
// as labels and values; moving the mouse closes it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "dialog_place.h"
#include "optical_data.h"
#include "segbase.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "../model/terminal_catalogue_state.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

constexpr int32_t kIndent = 20;
constexpr int32_t kMostTypeRow = 255, kMostItemRow = 72;
constexpr int32_t kAccessoryTypeSize = 183;

struct Hover {
  HoverInfoSource source;
  POINT last{-1, -1};
  HWND window = nullptr;
  HWND page = nullptr;
  bool typeList = false;
  int32_t row = -1;
  HFONT bold = nullptr;
  HBRUSH brush = nullptr;
  int32_t labelColumn = 0, valueColumn = 0;
};
Hover& H() {
  static Hover hover;
  return hover;
}

std::string Field(const void* record, size_t at, size_t size) {
  const char* text = static_cast<const char*>(record) + at;
  return std::string(text, strnlen(text, size));
}

int32_t Int32At(const uint8_t* record, size_t at) {
  int32_t value;
  std::memcpy(&value, record + at, sizeof value);
  return value;
}

int16_t Int16At(const void* record, size_t at) {
  int16_t value;
  std::memcpy(&value, static_cast<const uint8_t*>(record) + at, sizeof value);
  return value;
}

std::string Printf(const char* format, const std::string& value) {
  char text[300];
  std::snprintf(text, sizeof text, format, value.c_str());
  return text;
}

std::string Printf(const char* format, int32_t value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

const char* WiresText(uint8_t count) {
  switch (count) {
    case 2: return "2, o <---> o";
    case 3: return "3, o o <---> o";
    case 4: return "4, o o  <---> o o";
    default: return "4, 2 <---> 2";
  }
}

void Add(std::vector<HoverInfoRow>& rows, std::string label, std::string value, bool bold = false,
         bool indented = false) {
  HoverInfoRow row;
  row.label = std::move(label);
  row.value = std::move(value);
  row.bold = bold;
  row.indented = indented;
  rows.push_back(std::move(row));
}

void Separator(std::vector<HoverInfoRow>& rows) {
  HoverInfoRow row;
  row.separator = true;
  rows.push_back(row);
}

void Gap(std::vector<HoverInfoRow>& rows, int32_t pixels) {
  HoverInfoRow row;
  row.gap = pixels;
  rows.push_back(row);
}

bool Optical(const TypeDataRecord& type) { return Int16At(&type, 49) > 0 && Int16At(&type, 47) != 0; }

void TypeRows(std::vector<HoverInfoRow>& rows, const TypeDataRecord& type) {
  const TypeReplacement& first = type.replacements[0];
  if (first.name[0] && first.type > 0) {
    Add(rows, "Helyettesítő típus:"_cp.c_str(), Field(first.name, 0, sizeof first.name));
    for (int i = 1; i < kTypeReplacements; ++i) {
      const TypeReplacement& next = type.replacements[i];
      if (!next.name[0] || next.type == 0) break;
      Add(rows, "", Field(next.name, 0, sizeof next.name));
    }
    Separator(rows);
    Gap(rows, 4);
  }
  if (Optical(type)) {
    int32_t jack[3];
    std::memcpy(jack, type.jack, sizeof jack);
    char kind[128] = {}, nature[128] = {};
    GetOpticalJackTypeText(jack[0], jack[1], jack[2], kind, sizeof kind, nature, sizeof nature);
    Add(rows, "Optikai csatlakozó típusa:"_cp.c_str(), kind, false, true);
    Add(rows, "Optikai csatlakozó jellege:"_cp.c_str(), nature, false, true);
  }
  if (type.levels[0] > 1) Add(rows, "Emeletes:"_cp.c_str(), Printf("%i emelet", type.levels[0]), false, true);
  Add(rows, "Minimális beköthető vezeték:"_cp.c_str(),
      Printf("%s [mm2]", Field(type.wireMin, 0, sizeof type.wireMin)), false, true);
  Add(rows, "Maximális beköthető vezeték:"_cp.c_str(),
      Printf("%s [mm2]", Field(type.wireMax, 0, sizeof type.wireMax)), false, true);
  Add(rows, "Beköthető vezetékek száma:"_cp.c_str(), WiresText(type.wireCount), false, true);
}

// The terminals an accessory fits, with their rail marks below 20 of them.
// The label's row holds the first of them.
void AssignedRows(std::vector<HoverInfoRow>& rows, const uint8_t* terminals, int32_t count, int32_t maker) {
  const size_t labelRow = rows.size();
  Add(rows, "Hozzárendelt sorkapcsok:"_cp.c_str(), "", false, true);
  if (count > kAssignedTerminalsSize / kAssignedTerminalSize) count = kAssignedTerminalsSize / kAssignedTerminalSize;
  const auto value = [&](std::string text) {
    if (rows.size() == labelRow + 1 && rows[labelRow].value.empty()) rows[labelRow].value = std::move(text);
    else Add(rows, "", std::move(text));
  };
  if (count < 20) {
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* entry = terminals + i * kAssignedTerminalSize;
      std::string text = Field(entry, 0, kAssignedTerminalSize - 1);
      const uint8_t rail = entry[kAssignedTerminalSize - 1];
      if (rail & 0x01) text += " [TS 32]";
      if (rail & 0x02) text += maker == 3 ? " [NS 35]" : " [TS 35]";
      if (rail == 0) text += " [???]";
      value(text);
    }
    return;
  }
  const int32_t perRow = count / 30 + 1;
  for (int32_t i = 0; i < count; i += perRow) {
    std::string text;
    for (int32_t k = i; k < i + perRow && k < count; ++k) {
      if (k > i) text += ", ";
      text += Field(terminals + k * kAssignedTerminalSize, 0, kAssignedTerminalSize - 1);
    }
    value(text);
  }
}

std::string MakerName() { return H().source.makerName ? H().source.makerName : ""; }

INT_PTR CALLBACK HoverInfoDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace


void HoverInfoSourceSet(const HoverInfoSource& source) { H().source = source; }

std::vector<HoverInfoRow> HoverInfoRows(bool typeList, int32_t row) {
  const HoverInfoSource& s = H().source;
  std::vector<HoverInfoRow> rows;
  const bool terminals = s.page == 0;
  TypeDataRecord type{};
  uint8_t item[kNominalDataSize > kTerminalDataSize ? kNominalDataSize : kTerminalDataSize] = {};
  static uint8_t assigned[kAssignedTerminalsSize];
  std::memset(assigned, 0, sizeof assigned);
  int32_t assignedCount = 0;
  bool discontinued = false;
  std::string typeName = s.selection ? Field(s.selection->typeName, 0, kCatalogNameSize) : "";
  if (typeList && row >= 0 && row < s.typeCount && row <= kMostTypeRow && s.types) {
    typeName = Field(s.types[row].name, 0, sizeof s.types[row].name);
    if (terminals) {
      if (TypeDataRead(s.unit, s.types[row].element, &type) == 0) discontinued = type.lifeCycle != 0;
    } else {
      uint8_t data[kAccessoryTypeSize] = {};
      int read = 0;
      if (s.types[row].element > 0 &&
          DataBaseSegmensRead(s.unit, 2, s.types[row].element, 3, data, sizeof data, &read) >= 0)
        discontinued = (data[1] & 0x01) != 0;
    }
  } else if (!typeList && row >= 0 && row < s.itemCount && row <= kMostItemRow && s.items) {
    if (terminals) {
      if (s.selection) TypeDataRead(s.unit, s.selection->type, &type);
      if (TerminalDataRead(s.unit, s.items[row].element, item) == 0)
        discontinued = item[kTerminalDataLifeCycleAt] != 0;
    } else if (NominalDataRead(s.unit, s.items[row].element, item) == 0) {
      discontinued = (item[kNominalDataLifeCycleAt] & 0x01) != 0;
      assignedCount = Int32At(item, 100);
      int read = 0;
      if (assignedCount > 0 &&
          DataBaseSegmensRead(s.unit, 3, s.items[row].element, 5, assigned, sizeof assigned, &read) < 0)
        assignedCount = 0;
    }
  } else {
    return rows;
  }
  if (discontinued) {
    HoverInfoRow warning;
    warning.value = "A '" + MakerName() + "' a továbbiakban már nem ajánlja használatra!"_cp.c_str();
    warning.bold = warning.warning = true;
    rows.push_back(warning);
  }
  Add(rows, terminals ? "Sorkapocs:" : "Tartozék:"_cp.c_str(),
      s.selection ? Field(s.selection->kindName, 0, kCatalogNameSize) : "", true);
  Add(rows, "Típus:"_cp.c_str(), typeName, true);
  if (terminals) {
    if (Optical(type)) Add(rows, "Jellege:", "Optikai csatlakozó", true);
    Separator(rows);
    Gap(rows, 4);
    TypeRows(rows, type);
  }
  if (!typeList) Separator(rows);
  Gap(rows, 4);
  if (typeList) return rows;
  const std::string code = Field(s.items[row].name, 0, sizeof s.items[row].name);
  if (terminals) {
    if (s.maker == 3) {
      Add(rows, "Megnevezés:"_cp.c_str(), Field(item, 84, 80), true);
      Gap(rows, 2);
    }
    Add(rows, "Kódszám:"_cp.c_str(), code, true);
    const std::string description = Field(item, 299, kTerminalDataSize - 299);
    if (!description.empty()) Add(rows, "Leírás:"_cp.c_str(), description, false, true);
    Add(rows, "Csomagolás:"_cp.c_str(), Printf("%i darabos", Int32At(item, 80)), false, true);
  } else {
    Add(rows, "Cikkszám:"_cp.c_str(), code, true);
    const std::string description = Field(item, 287, kNominalDataSize - 287);
    if (!description.empty()) Add(rows, "Leírás:"_cp.c_str(), description, false, true);
    Add(rows, "Csomagolás:"_cp.c_str(), Printf("%i darabos", Int32At(item, 96)), false, true);
    AssignedRows(rows, assigned, assignedCount, s.maker);
  }
  return rows;
}

void HoverInfoTimerRestart(LPARAM setCursor, HWND page) {
  const ApplDllVezMu* host = Globals().host;
  if (!host || !(host->MouseModeBits & 0xC0)) return;
  if (LOWORD(setCursor) != HTCLIENT || HIWORD(setCursor) != WM_MOUSEMOVE) return;
  POINT at{};
  GetCursorPos(&at);
  Hover& h = H();
  if (at.x == h.last.x && at.y == h.last.y) return;
  h.last = at;
  HoverInfoWindowClose(page);
  SetTimer(page, kHoverTimer, static_cast<UINT>(host->ToolWindowDelay > 0 ? host->ToolWindowDelay : 500), nullptr);
}

void HoverInfoTimerCheck(HWND page, HWND firstList, HWND secondList, int32_t mode) {
  Hover& h = H();
  POINT at{};
  GetCursorPos(&at);
  if (at.x != h.last.x || at.y != h.last.y) return;
  HWND lists[2] = {firstList, secondList};
  for (int which = 0; which < 2; ++which) {
    HWND list = lists[which];
    if (!list) continue;
    POINT inside = at;
    ScreenToClient(list, &inside);
    RECT client{};
    GetClientRect(list, &client);
    if (inside.x < client.left || inside.x > client.right || inside.y < client.top || inside.y > client.bottom)
      continue;
    const int top = ListView_GetTopIndex(list);
    const int rows = ListView_GetCountPerPage(list);
    const int count = ListView_GetItemCount(list);
    for (int index = top; index < top + rows && index < count; ++index) {
      RECT bounds{};
      if (!ListView_GetItemRect(list, index, &bounds, LVIR_BOUNDS)) continue;
      if (inside.x <= bounds.left || inside.x >= bounds.right || inside.y <= bounds.top || inside.y >= bounds.bottom)
        continue;
      LVITEMA item{};
      item.mask = LVIF_PARAM;
      item.iItem = index;
      ListView_GetItem(list, &item);
      if (item.lParam < 0 || item.lParam == LIST_MODULE_PLACEHOLDER_ROW) return;
      h.source.page = mode;
      h.typeList = which == 0;
      h.row = static_cast<int32_t>(item.lParam);
      h.page = page;
      KillTimer(page, kHoverTimer);
      h.window = CreateDialogParamA(Globals().resources, "EmptyDlg", page, HoverInfoDlgProc, 0);
      return;
    }
    return;
  }
}

void HoverInfoWindowClose(HWND page) {
  KillTimer(page, kHoverTimer);
  Hover& h = H();
  if (!h.window) return;
  DestroyWindow(h.window);
  h.window = nullptr;
  if (page) SetFocus(page);
}

namespace {

// A black double line across the label and value columns at the row's top.
void PanelSeparator(HDC dc, int32_t left, int32_t top) {
  Hover& h = H();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  for (int32_t y = top; y <= top + 1; ++y) {
    MoveToEx(dc, left, y, nullptr);
    LineTo(dc, left + h.labelColumn + h.valueColumn + GetSystemMetrics(SM_CXDLGFRAME), y);
  }
  SelectObject(dc, old);
  DeleteObject(pen);
}

// The window placed beside the stored cursor position, inside the page (whose bottom is
// raised by two captions) and the virtual screen.
void PanelPlace(HWND window) {
  Hover& h = H();
  const POINT offset{-2 * GetSystemMetrics(SM_CXBORDER),
                     -(2 * GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYDLGFRAME))};
  RECT bounds{};
  if (h.page) GetWindowRect(h.page, &bounds);
  bounds.bottom -= 2 * GetSystemMetrics(SM_CYCAPTION);
  DlgWindowSizeMove(window, &offset, &h.last, &bounds);
}

}  // namespace

void InfoPanelTextCell(HDC dc, int32_t paint, RECT* row, int32_t x, int32_t extra, int32_t* maxWidth,
                       int32_t advance, const char* text) {
  if (!dc || !row) return;
  char cell[257] = {};
  std::snprintf(cell, sizeof cell, "%s", text && *text ? text : " ");
  RECT r = *row;
  r.left += x;
  DrawTextA(dc, cell, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  if (paint) DrawTextA(dc, cell, -1, &r, DT_SINGLELINE | DT_NOPREFIX);
  else if (maxWidth) *maxWidth = std::max(*maxWidth, static_cast<int32_t>(extra + r.right - r.left));
  if (advance) row->top += r.bottom - r.top + 2;
}

void TerminalInfoPanelDraw(HWND window, HFONT bold, int32_t paint) {
  Hover& h = H();
  const std::vector<HoverInfoRow> rows = HoverInfoRows(h.typeList, h.row);
  HFONT normal = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  const int32_t frameX = GetSystemMetrics(SM_CXDLGFRAME);
  PAINTSTRUCT ps{};
  HDC dc = paint ? BeginPaint(window, &ps) : GetDC(window);
  if (!dc) return;
  RECT client{};
  GetClientRect(window, &client);
  RECT row = client;
  row.left += frameX;
  row.right += frameX;
  row.top += GetSystemMetrics(SM_CYDLGFRAME);
  row.bottom += GetSystemMetrics(SM_CYDLGFRAME);
  HGDIOBJ oldFont = SelectObject(dc, normal);
  int32_t titleWidth = 0, labelWidth = frameX, valueWidth = frameX;
  if (paint) {
    SetBkMode(dc, TRANSPARENT);
    IntersectClipRect(dc, client.left, client.top, client.right, client.bottom);
  } else {
    char title[260] = {};
    GetWindowTextA(window, title, sizeof title);
    RECT r{0, 0, 0, 0};
    DrawTextA(dc, title, -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    titleWidth = r.right - r.left + 2 * GetSystemMetrics(SM_CYCAPTION);
  }
  for (const HoverInfoRow& line : rows) {
    if (line.separator) {
      if (paint) PanelSeparator(dc, row.left, row.top);
      continue;
    }
    if (line.gap > 0) {
      row.top += line.gap;
      continue;
    }
    SetTextColor(dc, RGB(0, 0, 0));
    if (!line.warning) {
      const int32_t indent = line.indented ? kIndent : 0;
      SelectObject(dc, normal);
      InfoPanelTextCell(dc, paint, &row, indent, indent, &labelWidth, 0, line.label.c_str());
    }
    SelectObject(dc, line.bold && bold ? bold : normal);
    if (line.warning) SetTextColor(dc, RGB(255, 0, 0));
    InfoPanelTextCell(dc, paint, &row, line.warning ? 0 : h.labelColumn, 0, &valueWidth, 1, line.value.c_str());
  }
  SelectObject(dc, oldFont);
  if (paint) {
    EndPaint(window, &ps);
    return;
  }
  ReleaseDC(window, dc);
  h.labelColumn = labelWidth + frameX;
  h.valueColumn = valueWidth + frameX;
  RECT button{};
  HWND close = GetDlgItem(window, IDCANCEL);
  if (close) GetClientRect(close, &button);
  const int32_t w = button.right, buttonHeight = button.bottom, t = row.top;
  int32_t content = h.labelColumn + h.valueColumn;
  if (titleWidth > content + w) content = titleWidth + frameX - w;
  const int32_t width = content + w + 2 * frameX + 4 * GetSystemMetrics(SM_CXFRAME);
  const int32_t height = buttonHeight + 4 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                         GetSystemMetrics(SM_CYDLGFRAME) + t;
  MoveWindow(window, 0, 0, width, height, FALSE);
  if (close) MoveWindow(close, frameX + content, t, w, buttonHeight, TRUE);
}

namespace {

INT_PTR CALLBACK HoverInfoDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  Hover& h = H();
  switch (message) {
    case WM_INITDIALOG: {
      const ApplDllVezMu* host = Globals().host;
      h.brush = CreateSolidBrush(host ? host->ToolWindowBrush : RGB(255, 255, 225));
      std::string title(1, '\'');
      title.append(MakerName()).append(h.source.page == 0 ? "' sorkapocs" : "' tartozék"_cp.c_str());
      title.append(h.typeList ? " típus"_cp.c_str() : "").append(":");
      SetWindowTextA(window, title.c_str());
      h.bold = CreateFontA(6, 6, 0, 0, 600, 0, 0, 0, 0, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                           DEFAULT_PITCH | FF_DONTCARE, "MS Sans Serif");
      TerminalInfoPanelDraw(window, h.bold, 0);
      PanelPlace(window);
      ShowWindow(window, SW_SHOWNORMAL);
      return TRUE;
    }
    case WM_SIZE:
      PostMessageA(window, WM_PAINT, 0, 0);
      return TRUE;
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(h.brush);
    case WM_PAINT:
      TerminalInfoPanelDraw(window, h.bold, 1);
      return TRUE;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_END || wParam == VK_F1 || wParam == VK_F2) DestroyWindow(window);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) DestroyWindow(window);
      return TRUE;
    case WM_DESTROY:
      if (h.bold) DeleteObject(h.bold);
      if (h.brush) DeleteObject(h.brush);
      h.bold = nullptr;
      h.brush = nullptr;
      if (h.window == window) h.window = nullptr;
      return FALSE;
  }
  return FALSE;
}

}  // namespace

}  // namespace terminalcatalogue
