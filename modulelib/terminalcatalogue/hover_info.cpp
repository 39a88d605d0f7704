// The hover information window of a maker's catalogue page: resting the mouse on a row
// of the type or item list opens "EmptyDlg" beside the cursor with the data of that row
// as labels and values; moving the mouse closes it.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "optical_data.h"
#include "segbase.h"
#include "terminal_catalogue.h"
#include "terminal_catalogue_state.h"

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
void AssignedRows(std::vector<HoverInfoRow>& rows, const uint8_t* terminals, int32_t count, int32_t maker) {
  Add(rows, "Hozzárendelt sorkapcsok:"_cp.c_str(), "", false, true);
  if (count > kAssignedTerminalsSize / kAssignedTerminalSize) count = kAssignedTerminalsSize / kAssignedTerminalSize;
  if (count < 20) {
    for (int32_t i = 0; i < count; ++i) {
      const uint8_t* entry = terminals + i * kAssignedTerminalSize;
      std::string text = Field(entry, 0, kAssignedTerminalSize - 1);
      const uint8_t rail = entry[kAssignedTerminalSize - 1];
      if (rail & 0x01) text += " [TS 32]";
      if (rail & 0x02) text += maker == 3 ? " [NS 35]" : " [TS 35]";
      if (rail == 0) text += " [???]";
      Add(rows, "", text);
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
    Add(rows, "", text);
  }
}

std::string MakerName() { return H().source.makerName ? H().source.makerName : ""; }

INT_PTR CALLBACK HoverInfoDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace
}  // namespace terminalcatalogue

using namespace terminalcatalogue;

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
      if (TerminalTypeDataRead(s.unit, s.types[row].element, &type) == 0) discontinued = type.lifeCycle != 0;
    } else {
      uint8_t data[kAccessoryTypeSize] = {};
      int read = 0;
      if (s.types[row].element > 0 &&
          DataBaseSegmensRead(s.unit, 2, s.types[row].element, 3, data, sizeof data, &read) >= 0)
        discontinued = (data[1] & 0x01) != 0;
    }
  } else if (!typeList && row >= 0 && row < s.itemCount && row <= kMostItemRow && s.items) {
    if (terminals) {
      if (s.selection) TerminalTypeDataRead(s.unit, s.selection->type, &type);
      if (TerminalCodeDataRead(s.unit, s.items[row].element, item) == 0)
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
    TypeRows(rows, type);
  }
  if (typeList) return rows;
  Separator(rows);
  const std::string code = Field(s.items[row].name, 0, sizeof s.items[row].name);
  if (terminals) {
    if (s.maker == 3) Add(rows, "Megnevezés:", Field(item, 84, 80), true);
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

void HoverInfoShow(HWND page, HWND firstList, HWND secondList, int32_t mode) {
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
    const int rows = ListView_GetCountPerPage(list) + 1;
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

namespace terminalcatalogue {
namespace {

// One pass over the rows: measuring (columns widened) or painting.
int32_t PanelPass(HWND window, HDC dc, bool paint) {
  Hover& h = H();
  const std::vector<HoverInfoRow> rows = HoverInfoRows(h.typeList, h.row);
  HFONT normal = reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0));
  const int frame = GetSystemMetrics(SM_CXDLGFRAME);
  int top = GetSystemMetrics(SM_CYDLGFRAME);
  int labelWidth = 0, valueWidth = 0;
  SetBkMode(dc, TRANSPARENT);
  for (const HoverInfoRow& row : rows) {
    if (row.separator) {
      if (paint) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        for (int y = top; y <= top + 1; ++y) {
          MoveToEx(dc, frame, y, nullptr);
          LineTo(dc, frame + h.labelColumn + h.valueColumn + frame, y);
        }
        SelectObject(dc, old);
        DeleteObject(pen);
      }
      top += 4;
      continue;
    }
    int height = 0;
    if (!row.label.empty()) {
      SelectObject(dc, normal);
      RECT r{frame + (row.indented ? kIndent : 0), top, frame + 2000, top + 100};
      DrawTextA(dc, row.label.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
      labelWidth = std::max(labelWidth, static_cast<int>(r.right - frame));
      if (paint) {
        SetTextColor(dc, RGB(0, 0, 0));
        DrawTextA(dc, row.label.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
      }
      height = r.bottom - r.top;
    }
    SelectObject(dc, row.bold && h.bold ? h.bold : normal);
    const int valueLeft = row.warning ? frame : frame + h.labelColumn;
    const std::string value = row.value.empty() ? " " : row.value;
    RECT r{valueLeft, top, valueLeft + 2000, top + 100};
    DrawTextA(dc, value.c_str(), -1, &r, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    if (!row.warning) valueWidth = std::max(valueWidth, static_cast<int>(r.right - r.left));
    if (paint) {
      SetTextColor(dc, row.warning ? RGB(255, 0, 0) : RGB(0, 0, 0));
      DrawTextA(dc, value.c_str(), -1, &r, DT_SINGLELINE | DT_NOPREFIX);
    }
    height = std::max(height, static_cast<int>(r.bottom - r.top));
    top += height + 2;
  }
  if (!paint) {
    h.labelColumn = labelWidth + frame;
    h.valueColumn = valueWidth + frame;
  }
  return top;
}

void PanelSize(HWND window) {
  Hover& h = H();
  HDC dc = GetDC(window);
  const int top = PanelPass(window, dc, false);
  ReleaseDC(window, dc);
  RECT button{};
  HWND close = GetDlgItem(window, IDCANCEL);
  if (close) GetClientRect(close, &button);
  const int w = button.right, hgt = button.bottom;
  int content = h.labelColumn + h.valueColumn;
  const int frameX = GetSystemMetrics(SM_CXDLGFRAME);
  const int width = content + w + 2 * frameX + 4 * GetSystemMetrics(SM_CXFRAME);
  const int height = hgt + 4 * GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) +
                     GetSystemMetrics(SM_CYDLGFRAME) + top;
  POINT at = h.last;
  at.x += 2 * GetSystemMetrics(SM_CXBORDER);
  at.y += 2 * GetSystemMetrics(SM_CYBORDER) + GetSystemMetrics(SM_CYDLGFRAME);
  RECT area{};
  if (h.page) GetWindowRect(h.page, &area);
  area.bottom -= 2 * GetSystemMetrics(SM_CYCAPTION);
  if (at.x + width > area.right) at.x = area.right - width;
  if (at.y + height > area.bottom) at.y = area.bottom - height;
  if (at.x < area.left) at.x = area.left;
  if (at.y < area.top) at.y = area.top;
  SetWindowPos(window, nullptr, at.x, at.y, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  if (close) SetWindowPos(close, nullptr, frameX + content, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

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
      PanelSize(window);
      ShowWindow(window, SW_SHOWNORMAL);
      return TRUE;
    }
    case WM_CTLCOLORDLG:
      return reinterpret_cast<INT_PTR>(h.brush);
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      PanelPass(window, dc, true);
      EndPaint(window, &ps);
      return TRUE;
    }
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
