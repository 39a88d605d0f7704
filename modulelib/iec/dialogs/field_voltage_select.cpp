// The field selection of a voltage level: the working levels of the fields, the rules
// of assignment, the popup menu, the owner-drawn rows and the hover information window.
#include "field_voltage_select.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/module_root.h"
#include "frame/hover_info.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "iec/voltage_levels.h"
#include "stores/designations.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kList = 2025;
constexpr int kCommonField = kIecBayCount - 1;
constexpr int kRestoreWidths = 1006;
constexpr int kColumns = 9;
constexpr int kFirstTitle = 20691;
constexpr int32_t kDefaultWidths[kColumns] = {26, 60, 218, 218, 66, 46, 40, 65, 60};
constexpr const char* kSection = "SetVoltageList";
constexpr int kNoneText = 121;   // the electrical library's "none"

// Cells of the "Select" strip for the modes: identifier, name, individual, none.
constexpr int kIconIdentifier = 9, kIconName = 4, kIconIndividual = 2, kIconNone = 3;

struct DialogText {
  int id;
  const char* text;
  int size;
};
constexpr DialogText kTexts[8] = {
    {3701, "Feszültséghez rendelés............", 35},
    {3702, "Feszültséghez rendelés visszavonása..............", 50},
    {3703, "Hozzárendelés módja...........", 31},
    {3704, "Mező azonosító alapján...........", 34},
    {3705, "Mező név alapján.........", 26},
    {3706, "Egyyedi........", 16},
    {3707, "Feszültség........", 19},
    {3708, "Azonosító........", 18},
};

struct Texts {
  bool loaded = false;
  char text[8][50] = {};
  char hint[9] = "";   // the host's "Dupla..."
};
Texts& DialogTexts() {
  static Texts t;
  return t;
}

void TextsLoad() {
  Texts& t = DialogTexts();
  if (t.loaded) return;
  t.loaded = true;
  for (int i = 0; i < 8; ++i) {
    std::snprintf(t.text[i], static_cast<size_t>(kTexts[i].size), "%s", cp1250::FromUtf8(kTexts[i].text).c_str());
    char loaded[50] = "";
    if (ModuleResourceInstance() &&
        LoadStringA(ModuleResourceInstance(), static_cast<UINT>(kTexts[i].id), loaded, kTexts[i].size) > 0)
      std::memcpy(t.text[i], loaded, static_cast<size_t>(kTexts[i].size));
  }
  std::snprintf(t.hint, sizeof t.hint, "%s", "Dupla...");
  const ApplDllVezMu* host = ModuleHost();
  char hint[9] = "";
  if (host && host->BaseResourceInstance && LoadStringA(host->BaseResourceInstance, 208, hint, sizeof hint) > 0)
    std::memcpy(t.hint, hint, sizeof hint);
}

bool InUse(int field) {
  return field >= 0 && field < kIecBayCount && ProjectState().projectOpen && ProjectFieldTitles().flag[field] != 0;
}

bool Fixed(int field) {
  return (FieldVoltageSelect().mode[field] & (kVoltageByIdentifier | kVoltageByName)) != 0;
}

int Working(int field) { return FieldVoltageSelect().working[field]; }

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

std::string VoltageWithUnit(int level) {
  const IecVoltageLevelEntry& e = IecVoltageLevelsWorking().level[level];
  return std::string(FieldVoltageSelect().voltageTexts[level]) + Text(e.prefix, sizeof e.prefix) +
         Text(e.unit, sizeof e.unit);
}

std::string Accelerator(const char* key) { return std::string("\t ") + key; }

// --- The dialog -----------------------------------------------------------------------

struct DialogState {
  HWND list = nullptr;
  HBITMAP icons = nullptr;
  int iconSize = 16;
  int hovered = -1;
  HFONT bold = nullptr;
};
DialogState& Dialog() {
  static DialogState state;
  return state;
}

ListControlDesc& Record() {
  static ListControlDesc record = ListCtrlRecordMake(kSection, kColumns, kFirstTitle, kList, kDefaultWidths);
  return record;
}

std::vector<int> SelectedFields(HWND list) {
  std::vector<int> fields;
  for (int row = ListView_GetNextItem(list, -1, LVNI_SELECTED); row >= 0;
       row = ListView_GetNextItem(list, row, LVNI_SELECTED)) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (ListView_GetItem(list, &item) && item.lParam >= 0 && item.lParam < kIecBayCount)
      fields.push_back(static_cast<int>(item.lParam));
  }
  return fields;
}

int RowOfField(HWND list, int field) {
  for (int row = 0, n = ListView_GetItemCount(list); row < n; ++row) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = row;
    if (ListView_GetItem(list, &item) && item.lParam == field) return row;
  }
  return -1;
}

int FocusedField(HWND list) {
  const int row = ListView_GetNextItem(list, -1, LVNI_FOCUSED);
  if (row < 0) return -1;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  return ListView_GetItem(list, &item) && item.lParam < kIecBayCount ? static_cast<int>(item.lParam) : -1;
}

void OkUpdate(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), FieldVoltageSelectionChanged() ? TRUE : FALSE); }

void ListFill(HWND dialog) {
  HWND list = Dialog().list;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  Record().rowCount = 0;
  Record().currentRow = -1;
  FieldVoltageWorkingFill();
  int select = -1, row = 0;
  for (int field : FieldVoltageListedFields()) {
    ListCtrlRowAppend(list, &Record(), field);
    if (field == FieldVoltageSelect().focusedField) select = row;
    ++row;
  }
  if (row == 0) ListCtrlRowsReset(list, &Record(), 0, -1);   // the empty list's placeholder row
  if (select >= 0) ListCtrlSelectRow(list, &Record(), select, 1);
  OkUpdate(dialog);
}

// Every selected field through `change`; a beep when none of them changed.
void SelectedChange(HWND dialog, bool (*change)(int)) {
  HWND list = Dialog().list;
  bool any = false;
  for (int field : SelectedFields(list)) {
    if (!change(field)) continue;
    any = true;
    const int row = RowOfField(list, field);
    if (row >= 0) ListView_RedrawItems(list, row, row);
  }
  if (!any) MessageBeep(MB_OK);
  OkUpdate(dialog);
}

void ToggleFocused(HWND dialog) {
  HWND list = Dialog().list;
  const int field = FocusedField(list);
  if (field < 0 || !FieldVoltageToggle(field)) {
    MessageBeep(MB_OK);
    return;
  }
  const int row = RowOfField(list, field);
  if (row >= 0) ListView_RedrawItems(list, row, row);
  OkUpdate(dialog);
}

void PopupShow(HWND dialog) {
  HWND list = Dialog().list;
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  for (const FieldVoltageMenuItem& item : FieldVoltageMenuItems(SelectedFields(list), FocusedField(list))) {
    if (item.command == 0) {
      AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    AppendMenuA(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED), static_cast<UINT_PTR>(item.command),
                item.text.c_str());
  }
  POINT at{};
  GetCursorPos(&at);
  TrackPopupMenu(menu, TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr);
  DestroyMenu(menu);
}

void ListSelected(HWND, intptr_t field) {
  if (field >= 0 && field < kIecBayCount) FieldVoltageSelect().focusedField = static_cast<int>(field);
}
void ListDeleteKey(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kFieldVoltageRelease, 0); }
void ListInsertKey(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kFieldVoltageAssign, 0); }
void ListDoubleClick(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kFieldVoltageToggle, 0); }

// --- Rows -----------------------------------------------------------------------------

void RowColours(int field, bool selected, bool focused, COLORREF* text, COLORREF* back) {
  const bool common = field == kCommonField;
  const bool marked = ProjectFieldTitles().flag[field] == 2;
  const bool info = (FieldVoltageSelect().mode[field] & kVoltageInfoOpen) != 0;
  if (selected) {
    *text = RGB(255, 255, 255);
    if (info) *back = RGB(0, 0, 255);
    else if (marked) *back = common ? RGB(0, 64, 127) : RGB(0, 0, 127);
    else *back = common ? RGB(127, 127, 64) : RGB(64, 64, 127);
    return;
  }
  if (focused) {
    *text = RGB(0, 0, 0);
    *back = RGB(127, 127, 127);
    return;
  }
  if (common) {
    *text = RGB(0, 64, 0);
    *back = marked ? RGB(180, 250, 180) : RGB(230, 255, 230);
  } else if (marked) {
    *text = RGB(0, 0, 0);
    *back = GetSysColor(COLOR_WINDOW);
  } else {
    *text = RGB(64, 0, 0);
    *back = RGB(255, 220, 220);
  }
  if (info) *back = RGB(255, 255, 180);
}

int ModeIcon(uint8_t mode) {
  if (mode & kVoltageByIdentifier) return kIconIdentifier;
  if (mode & kVoltageByName) return kIconName;
  if (mode & kVoltageIndividual) return kIconIndividual;
  return kIconNone;
}

void IconDraw(HDC dc, int icon, int x, int y) {
  const DialogState& d = Dialog();
  if (!d.icons) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ old = SelectObject(memory, d.icons);
  BitBlt(dc, x, y, d.iconSize, d.iconSize, memory, icon * d.iconSize, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

void Cell(HDC dc, const std::string& text, int left, int width, const RECT& row) {
  char cell[128];
  std::snprintf(cell, sizeof cell, "%s", text.c_str());
  RECT r{left + 2, row.top, left + width - 2, row.bottom};
  if (r.right <= r.left) return;
  TextDrawFitted(dc, cell, static_cast<int32_t>(std::strlen(cell)), sizeof cell, &r,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

// The module's names of the field states 1 and 2 (its strings 4 and 5).
std::string StateName(int field) {
  const int state = ProjectFieldTitles().flag[field];
  char name[16];
  std::snprintf(name, sizeof name, "%s", cp1250::FromUtf8(state == 2 ? "Kijelölt" : "Használt").c_str());
  char loaded[16] = "";
  if (ModuleResourceInstance() && LoadStringA(ModuleResourceInstance(), static_cast<UINT>(3 + state), loaded, 16) > 0)
    std::memcpy(name, loaded, sizeof name);
  return name;
}

void RowDraw(const DRAWITEMSTRUCT& item) {
  HWND list = Dialog().list;
  const int field = static_cast<int>(item.itemData);
  if (field < 0 || field >= kIecBayCount) {
    ListCtrlRowDraw(&item, list, &Record(), 1);   // the empty list's placeholder
    return;
  }
  const FieldTitleTable& titles = ProjectFieldTitles();
  COLORREF text, back;
  RowColours(field, (item.itemState & ODS_SELECTED) != 0, (item.itemState & ODS_FOCUS) != 0, &text, &back);
  HDC dc = item.hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item.rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  int widths[kColumns];
  for (int c = 0; c < kColumns; ++c) widths[c] = ListView_GetColumnWidth(list, c);
  int left = item.rcItem.left;
  char buffer[64];
  if (field == kCommonField) std::snprintf(buffer, sizeof buffer, "-");
  else std::snprintf(buffer, sizeof buffer, "%i.", field + 1);
  Cell(dc, buffer, left, widths[0], item.rcItem);
  left += widths[0];
  buffer[0] = 0;
  AppendFieldPrefix(buffer);
  std::strncat(buffer, ProjectFieldNames().designation[field], 16);
  Cell(dc, buffer, left, widths[1], item.rcItem);
  left += widths[1];
  Cell(dc, Text(titles.title[field], sizeof titles.title[field]), left, widths[2], item.rcItem);
  left += widths[2];
  Cell(dc, Text(titles.title2[field], sizeof titles.title2[field]), left, widths[3], item.rcItem);
  left += widths[3];
  Cell(dc, StateName(field), left, widths[4], item.rcItem);
  left += widths[4];
  const uint8_t mode = FieldVoltageSelect().mode[field];
  IconDraw(dc, ModeIcon(mode), left + 2, item.rcItem.top);
  left += widths[5];
  const int level = Working(field);
  const bool has = level < kIecVoltageLevelCount;
  Cell(dc, has ? VoltageWithUnit(level) : "-", left, widths[6], item.rcItem);
  left += widths[6];
  const IecVoltageLevelEntry* e = has ? &IecVoltageLevelsWorking().level[level] : nullptr;
  Cell(dc, e ? Text(e->name, sizeof e->name) : "-", left, widths[7], item.rcItem);
  left += widths[7];
  RECT swatch{left + 2, item.rcItem.top + 2, left + widths[8] - 2, item.rcItem.bottom - 2};
  if (swatch.right > swatch.left) {
    HBRUSH fill = CreateSolidBrush(e ? static_cast<COLORREF>(e->colour) : RGB(255, 255, 255));
    FillRect(dc, &swatch, fill);
    DeleteObject(fill);
  }
}

// --- The hover information window -------------------------------------------------------

struct InfoLine {
  const char* label;
  std::string value;
};

std::vector<InfoLine> InfoLines(int field) {
  const Texts& t = DialogTexts();
  const int level = Working(field);
  const bool has = level < kIecVoltageLevelCount;
  const uint8_t mode = FieldVoltageSelect().mode[field];
  std::string how;
  if (mode & kVoltageByIdentifier) how = t.text[3];
  else if (mode & kVoltageByName) how = t.text[4];
  else if (mode & kVoltageIndividual) how = t.text[5];
  else {
    char none[32];
    std::snprintf(none, sizeof none, "%s", cp1250::FromUtf8("Nincs").c_str());
    ElSysString(kNoneText, none, sizeof none);
    how = none;
  }
  auto trimmed = [](const char* s) {
    std::string text(s);
    while (!text.empty() && text.back() == '.') text.pop_back();
    return text;
  };
  const IecVoltageLevelEntry* e = has ? &IecVoltageLevelsWorking().level[level] : nullptr;
  return {{t.text[6], has ? VoltageWithUnit(level) : "?"},
          {t.text[7], e ? Text(e->name, sizeof e->name) : "???"},
          {t.text[2], trimmed(how.c_str())}};
}

std::string Label(const char* text) {
  std::string label(text);
  while (!label.empty() && label.back() == '.') label.pop_back();
  return label + ":";
}

// Measures (paint false) or paints the three lines; the size they need.
SIZE InfoPaint(HWND window, HDC dc, int field, bool paint) {
  const DialogState& d = Dialog();
  const std::vector<InfoLine> lines = InfoLines(field);
  HGDIOBJ oldFont = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  int labelWidth = 0, valueWidth = 0, height = 0;
  for (const InfoLine& line : lines) {
    SIZE s{};
    const std::string label = Label(line.label);
    GetTextExtentPoint32A(dc, label.c_str(), static_cast<int>(label.size()), &s);
    labelWidth = std::max(labelWidth, static_cast<int>(s.cx));
    height = std::max(height, static_cast<int>(s.cy));
  }
  if (d.bold) SelectObject(dc, d.bold);
  for (const InfoLine& line : lines) {
    SIZE s{};
    GetTextExtentPoint32A(dc, line.value.c_str(), static_cast<int>(line.value.size()), &s);
    valueWidth = std::max(valueWidth, static_cast<int>(s.cx));
    height = std::max(height, static_cast<int>(s.cy));
  }
  const int lineHeight = std::max(height, d.iconSize) + 2;
  const int margin = 4, iconColumn = d.iconSize + 4;
  if (paint) {
    const ApplDllVezMu* host = ModuleHost();
    RECT client{};
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(host ? host->ToolWindowBrush : RGB(255, 255, 225));
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, host ? host->ToolWindowTextColor : RGB(0, 0, 0));
    for (size_t i = 0; i < lines.size(); ++i) {
      const int y = margin + static_cast<int>(i) * lineHeight;
      if (i + 1 == lines.size()) IconDraw(dc, ModeIcon(FieldVoltageSelect().mode[field]), margin, y);
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      const std::string label = Label(lines[i].label);
      TextOutA(dc, margin + iconColumn, y + 1, label.c_str(), static_cast<int>(label.size()));
      if (d.bold) SelectObject(dc, d.bold);
      TextOutA(dc, margin + iconColumn + labelWidth + 6, y + 1, lines[i].value.c_str(),
               static_cast<int>(lines[i].value.size()));
    }
  }
  SelectObject(dc, oldFont);
  return SIZE{2 * margin + iconColumn + labelWidth + 6 + valueWidth,
              2 * margin + static_cast<int>(lines.size()) * lineHeight};
}

void InfoClosed(HWND owner) {
  const int field = Dialog().hovered;
  Dialog().hovered = -1;
  if (field < 0 || field >= kIecBayCount) return;
  FieldVoltageSelect().mode[field] &= static_cast<uint8_t>(~kVoltageInfoOpen);
  HWND list = Dialog().list;
  const int row = list ? RowOfField(list, field) : -1;
  if (row >= 0) ListView_RedrawItems(list, row, row);
  (void)owner;
}

INT_PTR CALLBACK FieldVoltageInfoDlgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: {
      const int field = static_cast<int>(lParam);
      HDC dc = GetDC(window);
      const SIZE size = InfoPaint(window, dc, field, false);
      ReleaseDC(window, dc);
      POINT at = HoverInfoCursor();
      at.x += 2 * GetSystemMetrics(SM_CXBORDER) + 12;
      at.y += 2 * GetSystemMetrics(SM_CYBORDER) + 12;
      RECT frame{0, 0, size.cx, size.cy};
      AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(window, GWL_STYLE)), FALSE, 0);
      SetWindowPos(window, nullptr, at.x, at.y, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      ShowWindow(window, SW_SHOWNOACTIVATE);
      return FALSE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(window, &ps);
      InfoPaint(window, dc, Dialog().hovered, true);
      EndPaint(window, &ps);
      return TRUE;
    }
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE || wParam == VK_END || wParam == VK_F1 || wParam == VK_F2)
        HoverInfoWindowClose(GetParent(window));
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) HoverInfoWindowClose(GetParent(window));
      return TRUE;
    case WM_DESTROY:
      if (HoverInfoWindow() == window) HoverInfoWindow() = nullptr;
      InfoClosed(GetParent(window));
      return FALSE;
  }
  return FALSE;
}

// The timer: the cursor still resting over a row opens the window for its field.
void HoverCheck(HWND dialog) {
  if (!HoverInfoCursorRests() || HoverInfoWindow()) return;
  HWND list = Dialog().list;
  POINT at = HoverInfoCursor();
  ScreenToClient(list, &at);
  LVHITTESTINFO hit{};
  hit.pt = at;
  const int row = ListView_HitTest(list, &hit);
  if (row < 0) return;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!ListView_GetItem(list, &item) || item.lParam < 0 || item.lParam >= kIecBayCount) return;
  KillTimer(dialog, kHoverInfoTimer);
  const int field = static_cast<int>(item.lParam);
  Dialog().hovered = field;
  FieldVoltageSelect().mode[field] |= kVoltageInfoOpen;
  HoverInfoWindow() = CreateDialogParamA(ModuleResourceInstance(), "EmptyDlg", dialog, FieldVoltageInfoDlgProc, field);
  if (!HoverInfoWindow()) {
    InfoClosed(dialog);
    return;
  }
  ListView_RedrawItems(list, row, row);
}

std::string UserListIni() { return std::string(ModuleInstallRoot()) + kUserListIni; }

// The dialog goes back where the user left it, while that lies on the screen.
void PositionRestore(HWND dialog) {
  const std::string ini = UserListIni();
  const int x = static_cast<int>(GetPrivateProfileIntA(kSection, "Point.X", DIALOG_POS_UNSET, ini.c_str()));
  const int y = static_cast<int>(GetPrivateProfileIntA(kSection, "Point.Y", DIALOG_POS_UNSET, ini.c_str()));
  if (x < 0 || y < 0 || x > GetSystemMetrics(SM_CXSCREEN) - 50 || y > GetSystemMetrics(SM_CYSCREEN) - 20) return;
  SetWindowPos(dialog, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void PositionSave(HWND dialog) {
  RECT r{};
  if (!GetWindowRect(dialog, &r)) return;
  const std::string ini = UserListIni();
  char value[16];
  std::snprintf(value, sizeof value, "%i", static_cast<int>(r.left));
  WritePrivateProfileStringA(kSection, "Point.X", value, ini.c_str());
  std::snprintf(value, sizeof value, "%i", static_cast<int>(r.top));
  WritePrivateProfileStringA(kSection, "Point.Y", value, ini.c_str());
}

void DialogStart(HWND dialog) {
  DialogState& d = Dialog();
  SetDlgSysMenu(dialog);
  d.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserListIni);
  d.bold = CreateFontA(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                       DEFAULT_QUALITY, DEFAULT_PITCH, "MS Sans Serif");
  PositionRestore(dialog);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  ListFill(dialog);
}

void DialogEnd(HWND dialog) {
  DialogState& d = Dialog();
  HoverInfoWindowClose(dialog);
  PositionSave(dialog);
  ListCtrlColumnWidthsSave(&d.list, &Record(), kUserListIni);
  if (d.bold) DeleteObject(d.bold);
  d.bold = nullptr;
}

}  // namespace

FieldVoltageSelectState& FieldVoltageSelect() {
  static FieldVoltageSelectState state;
  return state;
}

void FieldVoltageWorkingFill() {
  FieldVoltageSelectState& s = FieldVoltageSelect();
  for (int i = 0; i < kIecBayCount; ++i) {
    int mode = 0;
    const int level = FieldVoltageLevel(i, &mode);
    s.working[i] = static_cast<uint8_t>(level >= 0 ? level : kFieldVoltageNone);
    s.mode[i] = static_cast<uint8_t>(mode);
  }
}

std::vector<int> FieldVoltageListedFields() {
  std::vector<int> fields;
  if (InUse(kCommonField)) fields.push_back(kCommonField);
  for (int i = 0; i < kCommonField; ++i)
    if (InUse(i)) fields.push_back(i);
  return fields;
}

bool FieldVoltageAssign(int field) {
  if (field < 0 || field >= kIecBayCount || Fixed(field)) return false;
  FieldVoltageSelectState& s = FieldVoltageSelect();
  const bool changed = s.working[field] != s.level || !(s.mode[field] & kVoltageIndividual);
  s.working[field] = static_cast<uint8_t>(s.level);
  s.mode[field] |= kVoltageIndividual;
  return changed;
}

bool FieldVoltageRelease(int field) {
  if (field < 0 || field >= kIecBayCount || Fixed(field)) return false;
  FieldVoltageSelectState& s = FieldVoltageSelect();
  const bool changed = s.working[field] != kFieldVoltageNone || (s.mode[field] & kVoltageIndividual);
  s.working[field] = kFieldVoltageNone;
  s.mode[field] &= static_cast<uint8_t>(~kVoltageIndividual);
  return changed;
}

bool FieldVoltageToggle(int field) {
  if (field < 0 || field >= kIecBayCount) return false;
  return (FieldVoltageSelect().mode[field] & kVoltageIndividual) ? FieldVoltageRelease(field)
                                                                  : FieldVoltageAssign(field);
}

// The stored number of a level: 1..12, 0 none (255 + 1 wraps to 0).
static int32_t StoredNumber(int working) { return static_cast<uint8_t>(working + 1); }

bool FieldVoltageSelectionChanged() {
  const IecBayTable& bays = IecBayTableWorking();
  for (int i = 0; i < kIecBayCount; ++i)
    if (InUse(i) && !Fixed(i) && StoredNumber(Working(i)) != bays.bay[i].levelNumber) return true;
  return false;
}

void FieldVoltageSelectionStore() {
  IecBayTable& bays = IecBayTableWorking();
  // Fields not in use are not shown, so their stored numbers stay as they are.
  for (int i = 0; i < kIecBayCount; ++i)
    if (InUse(i) && !Fixed(i)) bays.bay[i].levelNumber = StoredNumber(Working(i));
}

const char* FieldVoltageText(int id) {
  TextsLoad();
  for (int i = 0; i < 8; ++i)
    if (kTexts[i].id == id) return DialogTexts().text[i];
  return "";
}

std::string FieldVoltageLevelDescription(int level) {
  if (level < 0 || level >= kIecVoltageLevelCount) return "";
  const IecVoltageLevelEntry& e = IecVoltageLevelsWorking().level[level];
  return VoltageWithUnit(level) + "  [" + Text(e.name, sizeof e.name) + "]";
}

std::vector<FieldVoltageMenuItem> FieldVoltageMenuItems(const std::vector<int>& selected, int focused) {
  TextsLoad();
  const Texts& t = DialogTexts();
  const std::string assign = t.text[0], release = t.text[1];
  const int target = FieldVoltageSelect().level;
  const std::string insert = Accelerator(" /Insert"), remove = Accelerator(" /Delete");
  // One selected row: the menu speaks of its field, which is the focused one.
  if (selected.size() == 1) focused = selected.front();
  if (selected.size() != 1 || focused < 0 || focused >= kIecBayCount) {
    bool free = false, individual = false;
    for (int field : selected) {
      if (Fixed(field)) continue;
      if (FieldVoltageSelect().mode[field] & kVoltageIndividual) individual = true;
      else if (Working(field) == kFieldVoltageNone) free = true;
    }
    return {{kFieldVoltageAssign, assign + " ---> " + FieldVoltageLevelDescription(target) + insert, free},
            {kFieldVoltageRelease, release + remove, individual}};
  }
  const uint8_t mode = FieldVoltageSelect().mode[focused];
  const int level = Working(focused);
  const bool has = level < kIecVoltageLevelCount;
  const bool fixed = (mode & (kVoltageByIdentifier | kVoltageByName)) != 0;
  const bool individual = !fixed && (mode & kVoltageIndividual) != 0;
  const std::string toggle = Accelerator(t.hint);
  std::string first;
  if (fixed && has) {
    const char* how = (mode & kVoltageByIdentifier) ? t.text[3] : t.text[4];
    first = assign + "  " + FieldVoltageLevelDescription(level) + " (" + how + " ) " + toggle;
  } else if (individual && has) {
    first = release + " <--- " + FieldVoltageLevelDescription(level) + toggle;
  } else {
    first = assign + " ---> " + FieldVoltageLevelDescription(target) + toggle;
  }
  std::string second = assign;
  if (!has || individual) second += " ---> " + FieldVoltageLevelDescription(target);
  std::string third = release;
  if (has) third += (individual ? " <--- " : "  ") + FieldVoltageLevelDescription(level);
  return {{kFieldVoltageToggle, first, !fixed},
          {0, "", false},
          {kFieldVoltageAssign, second + insert, !has || (individual && level != target)},
          {kFieldVoltageRelease, third + remove, individual}};
}

int SelectFieldsForVoltage(HWND parent, int level) {
  if (level < 0 || level >= kIecVoltageLevelCount) return 0;
  FieldVoltageSelectState& s = FieldVoltageSelect();
  DialogState& d = Dialog();
  d.icons = LoadBitmapA(ModuleResourceInstance(), "Select");
  BITMAP info{};
  if (d.icons && GetObjectA(d.icons, sizeof info, &info) && info.bmHeight > 0) d.iconSize = info.bmHeight;
  for (int k = 0; k < kIecVoltageLevelCount; ++k)
    VoltageValueText(s.voltageTexts[k], sizeof s.voltageTexts[k], +IecVoltageLevelsWorking().level[k].voltage);
  s.level = level;
  std::memset(s.working, 0, sizeof s.working);
  std::memset(s.mode, 0, sizeof s.mode);
  TextsLoad();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SelectedFieldBox", parent, SetVoltageListDlgProc, 0);
  std::memset(s.working, 0, sizeof s.working);
  std::memset(s.mode, 0, sizeof s.mode);
  if (d.icons) DeleteObject(d.icons);
  d.icons = nullptr;
  return result == 1 ? 1 : 0;
}

INT_PTR CALLBACK SetVoltageListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogStart(dialog);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (measure && measure->CtlID == static_cast<UINT>(kList)) measure->itemHeight = static_cast<UINT>(Dialog().iconSize);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == static_cast<UINT>(kList)) RowDraw(*item);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n) return FALSE;
      ListControlNotify(dialog, kList, n, &Record(), ListSelected, ListDeleteKey, ListInsertKey, ListDoubleClick,
                        PopupShow, 0);
      return TRUE;
    }
    case WM_SETCURSOR:
      if (reinterpret_cast<HWND>(wParam) == Dialog().list) HoverInfoTimerRestart(lParam, dialog);
      return FALSE;
    case WM_TIMER:
      if (wParam == kHoverInfoTimer) HoverCheck(dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kRestoreWidths) return FALSE;
      ListCtrlColumnWidthsSet(Dialog().list, kDefaultWidths, kColumns);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          HoverInfoWindowClose(dialog);
          FieldVoltageSelectionStore();
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          HoverInfoWindowClose(dialog);
          EndDialog(dialog, 0);
          return TRUE;
        case kFieldVoltageAssign:
          SelectedChange(dialog, FieldVoltageAssign);
          return TRUE;
        case kFieldVoltageRelease:
          SelectedChange(dialog, FieldVoltageRelease);
          return TRUE;
        case kFieldVoltageToggle:
          ToggleFocused(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      DialogEnd(dialog);
      return FALSE;
  }
  return FALSE;
}

}  // namespace modulelib
