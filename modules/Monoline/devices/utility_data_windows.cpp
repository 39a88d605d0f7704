// The extended nominal data and operating data windows of the element tool window.
#include "devices/utility_data_windows.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "bus_wire_list.h"
#include "device_kinds.h"
#include "phase_operating_data.h"
#include "stores/field_unit.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "element_tool.h"
#include "teronis/teronis_dictionary.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace {

constexpr int32_t kList = 14001;
constexpr int32_t kRowHeight = 18;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr COLORREF kSelected = 0x7F0000, kDisabled = 0x7F7F7F, kNameBackground = 0xE0E0E0;
constexpr COLORREF kNoDataBackground = 0xD0D0D0, kNoDataText = 0x0000FF, kWhite = 0xFFFFFF, kBlack = 0;

// Column titles from the module's strings: name, "=", value (or the phases' titles).
constexpr int32_t kTitles = 2841;
constexpr int32_t kPhaseTitles = 2844;
constexpr int32_t kNoOperatingData = 2847;
constexpr int32_t kExtendedTitle = 2848, kOperatingTitle = 2849;
constexpr int32_t kNoExtendedData = 2850;

ListControlDesc g_Extended = {"AttributsExtended", 0, 3, 0, -1, kTitles, kList, {0, 1, 0}, {150, 16, 120},
                              {150, 16, 120}};
ListControlDesc g_Works[3] = {
    {"AttributsWorksData1", 0, 3, 0, -1, kTitles, kList, {0, 1, 0}, {180, 16, 110}, {180, 16, 110}},
    {"AttributsWorksData2", 0, 4, 0, -1, kTitles, kList, {0, 1, 0, 0}, {180, 16, 110, 110}, {180, 16, 110, 110}},
    {"AttributsWorksData3", 0, 5, 0, -1, kTitles, kList, {0, 1, 0, 0, 0}, {180, 16, 110, 110, 110},
     {180, 16, 110, 110, 110}}};

struct WindowState {
  HWND list = nullptr;
  ListControlDesc* desc = nullptr;
  HBRUSH brush = nullptr;
};
WindowState g_window;

std::string Label(int32_t id) {
  char text[128] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

bool Set(const char* text) { return text && text[0] != 0; }

void Bounded(char* out, size_t size, const char* text, size_t most) {
  std::snprintf(out, size, "%.*s", static_cast<int>(strnlen(text, most)), text);
}

UtilityDataRowTexts NoDataRow(int32_t label) {
  UtilityDataRowTexts t{};
  std::snprintf(t.name, sizeof t.name, "%s", Label(label).c_str());
  return t;
}

void Unnamed(UtilityDataRowTexts& t, int32_t row) { std::snprintf(t.name, sizeof t.name, "(%i.) ???", row + 1); }

// The list's row: background and text colour by its part and state, then its cells left
// to right in the list's column widths.
void RowPaint(const DRAWITEMSTRUCT* item, const UtilityDataRowTexts& t, bool noData) {
  if (!item || !item->hDC || !g_window.desc) return;
  HDC dc = item->hDC;
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  const ApplDllVezMu* host = ModuleHost();
  const COLORREF tool = host ? host->FindToolBrush : kWhite;
  SetBkMode(dc, TRANSPARENT);
  RECT cell = item->rcItem;
  const int columns = g_window.desc->columnCount;
  for (int c = 0; c < columns; ++c) {
    cell.right = cell.left + g_window.desc->currentWidths[c];
    if (c == columns - 1) cell.right = item->rcItem.right;
    COLORREF background = c == 0 ? kNameBackground : tool;
    COLORREF text = kBlack;
    if (noData) {
      background = kNoDataBackground;
      text = kNoDataText;
    } else if (selected) {
      background = kSelected;
      text = kWhite;
    } else if (disabled) {
      text = kDisabled;
    }
    HBRUSH brush = CreateSolidBrush(background);
    FillRect(dc, &cell, brush);
    DeleteObject(brush);
    SetTextColor(dc, text);
    const char* shown = "";
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_LEFT;
    if (c == 0) shown = t.name;
    else if (c == 1) {
      shown = noData ? "" : "=";
      format = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
    } else if (c - 2 < t.values) shown = t.value[c - 2];
    RECT inner = cell;
    inner.left += 2;
    DrawTextA(dc, shown, -1, &inner, format);
    cell.left = cell.right;
  }
}

void RowsFill(HWND list, ListControlDesc* d, int32_t count) {
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const int32_t rows = count > 0 ? count : 1;
  for (int32_t r = 0; r < rows; ++r) {
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = r;
    item.pszText = const_cast<char*>("");
    item.lParam = count > 0 ? r : kNoUtilityDataRow;
    ListView_InsertItem(list, &item);
  }
  d->rowCount = rows;
}

void WindowOpen(HWND dialog, ListControlDesc* d, int32_t title, int32_t rows) {
  ApplDllVezMu* host = ModuleHost();
  g_window.desc = d;
  g_window.brush = CreateSolidBrush(host ? host->FindToolBrush : kWhite);
  g_window.list = ListColumnsCreate(dialog, ModuleResourceInstance(), d, kListIni);
  if (g_window.list && host) ListView_SetBkColor(g_window.list, host->FindToolBrush);
  SetWindowTextA(dialog, Label(title).c_str());
  if (g_window.list) RowsFill(g_window.list, d, rows);
  ToolDialogBoxMeretreIgazit(dialog, g_window.list, d, nullptr, nullptr);
  ToolDialogShowAtCursor(dialog);
}

// What both windows answer alike: row height, the keys and Cancel that close them, their
// colour, and their end.
bool WindowMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, void (*paint)(const DRAWITEMSTRUCT*),
                   INT_PTR* result) {
  *result = FALSE;
  switch (message) {
    case WM_MEASUREITEM:
      reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kRowHeight;
      *result = TRUE;
      return true;
    case WM_DRAWITEM:
      paint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      *result = TRUE;
      return true;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_F1 || wParam == VK_F2 || wParam == VK_END) DestroyWindow(dialog);
      return true;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDCANCEL) DestroyWindow(dialog);
      return true;
    case WM_CTLCOLORDLG:
      *result = reinterpret_cast<INT_PTR>(g_window.brush);
      return true;
    case WM_DESTROY:
      if (g_window.list && g_window.desc) ListColumnWidthsSave(g_window.list, g_window.desc, kListIni);
      if (g_window.brush) DeleteObject(g_window.brush);
      g_window = WindowState{};
      if (UtilityDataWindowClosed()) UtilityDataWindowClosed()();
      return true;
    default: return false;
  }
}

}  // namespace

HWND UtilityDataListCreate(HWND dialog, ListControlDesc* d, int32_t rows) {
  g_window.desc = d;
  g_window.list = ListColumnsCreate(dialog, ModuleResourceInstance(), d, kListIni);
  if (g_window.list) RowsFill(g_window.list, d, rows);
  return g_window.list;
}

void UtilityDataListRelease() {
  if (g_window.list && g_window.desc) ListColumnWidthsSave(g_window.list, g_window.desc, kListIni);
  if (g_window.brush) DeleteObject(g_window.brush);
  g_window = WindowState{};
}

CurrentDeviceUtilityData& CurrentDeviceUtility() {
  static CurrentDeviceUtilityData data;
  return data;
}

void (*&UtilityDataWindowClosed())() {
  static void (*closed)() = nullptr;
  return closed;
}

int32_t OperatingDataPhaseColumns(int32_t phaseBits, int32_t blocks[3]) {
  int32_t count = 0;
  for (int32_t phase = 0; phase < 3; ++phase)
    if (phaseBits & (1 << phase)) blocks[count++] = phase;
  if (count == 0) blocks[count++] = 0;
  for (int32_t c = count; c < 3; ++c) blocks[c] = blocks[0];
  return count;
}

int32_t LoadCurrentDeviceUtilityData(int32_t device, int32_t utilityCode, int32_t phaseBits) {
  CurrentDeviceUtilityData& d = CurrentDeviceUtility();
  d.code = utilityCode;
  d.columns = OperatingDataPhaseColumns(phaseBits, d.blocks);
  PhaseOperatingDataRead(FieldUnit().unit, device);
  static_assert(sizeof d.operating == sizeof(PhaseOperatingDataBlock));
  std::memcpy(&d.operating, &PhaseOperatingData(), sizeof d.operating);
  int32_t kind = utilityCode, level = 0;
  const int32_t valid = PeloCodeIdentify(&kind, &level);
  d.peloKind = kind;
  d.peloLevel = level;
  return valid ? 0 : 1;
}

int32_t OperatingDataRowCount(const CurrentDeviceUtilityData& data) {
  int32_t last = 0;
  for (int32_t r = 0; r < kUtilityDataShownRows; ++r) {
    bool any = Set(TeronisOperatingLabel(data.peloKind, r));
    for (int32_t c = 0; c < data.columns && !any; ++c) any = data.operating.value[data.blocks[c]][r][0] != 0;
    if (any) last = r + 1;
  }
  return last;
}

int32_t ExtendedNominalDataRowCount(const CurrentDeviceUtilityData& data) {
  const int32_t most = data.extendedRows < kUtilityDataShownRows ? data.extendedRows : kUtilityDataShownRows;
  int32_t last = 0;
  for (int32_t r = 0; r < most; ++r)
    if (data.extendedName[r][0] != 0 || data.extendedValue[r][0] != 0) last = r + 1;
  return last;
}

UtilityDataRowTexts OperatingDataRowTexts(const CurrentDeviceUtilityData& data, int32_t row) {
  if (row == kNoUtilityDataRow || row < 0 || row >= kOperatingDataRows) return NoDataRow(kNoOperatingData);
  UtilityDataRowTexts t{};
  const char* name = TeronisOperatingLabel(data.peloKind, row);
  if (Set(name)) Bounded(t.name, sizeof t.name, name, 49);
  else Unnamed(t, row);
  t.values = data.columns;
  for (int32_t c = 0; c < data.columns; ++c)
    Bounded(t.value[c], sizeof t.value[c], data.operating.value[data.blocks[c]][row], kOperatingDataSlot);
  return t;
}

UtilityDataRowTexts ExtendedNominalDataRowTexts(const CurrentDeviceUtilityData& data, int32_t row) {
  if (row == kNoUtilityDataRow || row < 0 || row >= kUtilityDataShownRows) return NoDataRow(kNoExtendedData);
  UtilityDataRowTexts t{};
  if (data.extendedName[row][0]) Bounded(t.name, sizeof t.name, data.extendedName[row], sizeof data.extendedName[row]);
  else Unnamed(t, row);
  t.values = 1;
  Bounded(t.value[0], sizeof t.value[0], data.extendedValue[row], kOperatingDataSlot);
  return t;
}

void DrawExtendedNominalDataRow(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  const auto row = static_cast<int32_t>(item->itemData);
  RowPaint(item, ExtendedNominalDataRowTexts(CurrentDeviceUtility(), row), row == kNoUtilityDataRow);
}

void DrawOperatingDataRow(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  const auto row = static_cast<int32_t>(item->itemData);
  RowPaint(item, OperatingDataRowTexts(CurrentDeviceUtility(), row), row == kNoUtilityDataRow);
}

INT_PTR CALLBACK ExtendedNominalDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    WindowOpen(dialog, &g_Extended, kExtendedTitle, ExtendedNominalDataRowCount(CurrentDeviceUtility()));
    return TRUE;
  }
  INT_PTR result = FALSE;
  WindowMessage(dialog, message, wParam, lParam, DrawExtendedNominalDataRow, &result);
  return result;
}

INT_PTR CALLBACK OperatingDataDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) {
    const CurrentDeviceUtilityData& d = CurrentDeviceUtility();
    ListControlDesc* desc = &g_Works[d.columns >= 1 && d.columns <= 3 ? d.columns - 1 : 0];
    WindowOpen(dialog, desc, kOperatingTitle, OperatingDataRowCount(d));
    // The value columns are titled by the phases they show.
    for (int32_t c = 0; c < d.columns && g_window.list; ++c) {
      std::string title = Label(kPhaseTitles + d.blocks[c]);
      LVCOLUMNA column{};
      column.mask = LVCF_TEXT;
      column.pszText = title.data();
      ListView_SetColumn(g_window.list, 2 + c, &column);
    }
    return TRUE;
  }
  INT_PTR result = FALSE;
  WindowMessage(dialog, message, wParam, lParam, DrawOperatingDataRow, &result);
  return result;
}
