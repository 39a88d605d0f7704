// The cost entry of a catalogue element: the listing text, price, installation time,
// quantity unit, manufacturer, update code and linked items of its cost record, shown
// in "KoltsegMegadasBox" and written back when the user changed them in edit mode.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "frame/combo_history.h"
#include "frame/list_ctrl.h"
#include "paths.h"
#include "qualified_db.h"
#include "stores/catalogue_records.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "../model/terminal_catalogue_state.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "packed_field.h"

using namespace modulekit;

namespace terminalcatalogue {

namespace {

using terminalcatalogue::Globals;

constexpr int32_t kRussianEditionBit = 0x10000;
constexpr int kText = 1220, kPrice = 1221, kTime = 1900, kQuantityUnit = 1901, kManufacturer = 1902;
constexpr int kRemember = 2071, kForget = 2072, kUpdateCode = 1903, kCostGroup = 1904, kLinkedGroup = 1905;
constexpr int kLinkedList = 1906, kNew = 1315, kModify = 1316, kDelete = 1318, kRussianValue = 1910;
constexpr int kLinkedItems = 12;
constexpr int kHelpContext = 109;
constexpr char kCostIni[] = "Koltseg.ini";
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct CostEntryState {
  int32_t editable = 0;
  int32_t list = 0;
  int32_t rows = 0;
  int32_t changed = 0;
  HWND listWindow = nullptr;
  bool textsBuilt = false;
  char updateTexts[3][34] = {};
  char currency[12] = {};
  char hours[13] = {};
};

CostEntryState& State() {
  static CostEntryState state;
  return state;
}

ListControlDesc& LinkedList() {
  static const int32_t widths[4] = {110, 90, 120, 66};
  static ListControlDesc record = [] {
    ListControlDesc d = ListCtrlRecordMake("MiscAppendeList", 4, 20631, kLinkedList, widths);
    d.alignment[0] = 1;
    return d;
  }();
  return record;
}

bool Russian() {
  const ApplDllVezMu* host = Globals().host;
  return host && (host->SystemOptionBits & kRussianEditionBit) != 0;
}

void TextsBuild() {
  CostEntryState& s = State();
  if (s.textsBuilt) return;
  const char* marks[3] = {"F= ", "B= ", "A= "};
  for (int i = 0; i < 3; ++i) {
    char text[31] = {};
    ElSysString(124 + i, text, sizeof text);
    std::snprintf(s.updateTexts[i], sizeof s.updateTexts[i], "%s%s", marks[i], text);
  }
  ElSysString(127, s.currency, sizeof s.currency);
  ElSysString(128, s.hours, sizeof s.hours);
  s.textsBuilt = true;
}

std::string ItemText(HWND dialog, int id, int most) {
  std::string text(static_cast<size_t>(most) + 1, '\0');
  GetDlgItemTextA(dialog, id, text.data(), most + 1);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// Stores a text into a record slot when it differs; true when it did.
bool TextStore(char* slot, size_t size, const std::string& text) {
  if (std::strncmp(slot, text.c_str(), size) == 0) return false;
  std::memset(slot, 0, size);
  std::memcpy(slot, text.data(), text.size() < size ? text.size() : size - 1);
  return true;
}

bool NumberStore(double* slot, const std::string& text) {
  const double value = std::atof(text.c_str());
  // The slot may be a field of a packed record: by its bytes.
  if (value == PackedLoad(slot)) return false;
  PackedStore(slot, value);
  return true;
}

// A file of the user settings folder under the host's installation root.
std::string UserSettingsFile(const char* fileName) {
  const ApplDllVezMu* host = Globals().host;
  std::string root = host ? host->InstallationRoot : "";
  if (!root.empty() && root.back() != '\\') root += '\\';
  return root + "TarvoWin32\\UserSettings\\" + fileName;
}

void Show(HWND dialog, int id, bool shown) { ShowWindow(GetDlgItem(dialog, id), shown ? SW_SHOW : SW_HIDE); }

RECT WindowRect(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(id ? GetDlgItem(dialog, id) : dialog, &r);
  return r;
}

// OK and Cancel at the bottom right of a dialog of the given height.
void ButtonsPlace(HWND dialog, int width, int height) {
  const int d = GetSystemMetrics(SM_CYDLGFRAME), t = GetSystemMetrics(SM_CYCAPTION);
  const int x = GetSystemMetrics(SM_CXFRAME);
  const RECT ok = WindowRect(dialog, IDOK);
  const int okWidth = ok.right - ok.left, okHeight = ok.bottom - ok.top;
  const int okX = width - 4 * x - 2 * d - okWidth, y = height - 4 * x - okHeight - t - d;
  SetWindowPos(GetDlgItem(dialog, IDOK), nullptr, okX, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  SetWindowPos(GetDlgItem(dialog, IDCANCEL), nullptr, okX - okWidth - d, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void LayoutFit(HWND dialog) {
  const CostEntryState& s = State();
  const int d = GetSystemMetrics(SM_CYDLGFRAME), t = GetSystemMetrics(SM_CYCAPTION);
  const int x = GetSystemMetrics(SM_CXFRAME);
  const RECT frame = WindowRect(dialog, 0);
  const int width = frame.right - frame.left;
  const RECT ok = WindowRect(dialog, IDOK);
  const int okHeight = ok.bottom - ok.top;
  if (!s.list) {
    for (int id : {kLinkedList, kLinkedGroup, kNew, kModify, kDelete}) Show(dialog, id, false);
    const int height = WindowRect(dialog, kCostGroup).bottom - frame.top + 2 * d + 2 * x + okHeight;
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    ButtonsPlace(dialog, width, height);
  } else if (!s.editable) {
    const RECT group = WindowRect(dialog, kLinkedGroup);
    POINT listBottom{0, WindowRect(dialog, kLinkedList).bottom};
    ScreenToClient(dialog, &listBottom);
    const int left = group.left - frame.left - 2 * x;
    const int top = group.top - frame.top - t - d - 2 * GetSystemMetrics(SM_CYFRAME);
    const int groupHeight = listBottom.y + 2 * d - top;
    SetWindowPos(GetDlgItem(dialog, kLinkedGroup), nullptr, left, top, group.right - group.left, groupHeight,
                 SWP_NOZORDER);
    const int height = top + 2 * (2 * x + d) + okHeight + groupHeight + t;
    SetWindowPos(dialog, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER);
    ButtonsPlace(dialog, width, height);
  }
  if (!s.editable)
    for (int id : {static_cast<int>(IDCANCEL), kNew, kModify, kDelete}) Show(dialog, id, false);
}

void Confirm(HWND dialog) {
  CostEntryState& s = State();
  CostDataRecord& r = CatalogueRecords().cost;
  if (s.editable) {
    int stored = 0;
    stored += TextStore(r.text, sizeof r.text, ItemText(dialog, kText, 755));
    stored += TextStore(r.unit, sizeof r.unit, ItemText(dialog, kQuantityUnit, 10));
    stored += TextStore(r.text33, sizeof r.text33, ItemText(dialog, kManufacturer, 32));
    stored += NumberStore(&r.values[0], ItemText(dialog, kPrice, 32));
    stored += NumberStore(&r.values[1], ItemText(dialog, kTime, 32));
    const std::string update = ItemText(dialog, kUpdateCode, 33);
    const uint8_t code = update[0] == 'B' ? 1 : update[0] == 'A' ? 2 : 0;
    if (code != r.flag) {
      r.flag = code;
      ++stored;
    }
    if (Russian()) stored += NumberStore(&r.value, ItemText(dialog, kRussianValue, 10));
    if (stored) s.changed = 1;
  }
  EndDialog(dialog, 1);
}

void HelpShow() {
  char help[512] = {};
  SetSystemHelpName("Database", help, sizeof help);
  HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpContext);
}

}  // namespace

int32_t& CostEntryChanged() { return State().changed; }

void CostComboHistoryLoad(HWND dialog, int32_t combo, const char* section, const char* fileName) {
  ComboFillFromIniKeys(dialog, combo, section, "Modul", UserSettingsFile(fileName).c_str());
}

void CostLinkedItemsFill(HWND dialog, int32_t row) {
  CostEntryState& s = State();
  HWND list = s.listWindow;
  if (!list) return;
  ListControlDesc& d = LinkedList();
  s.rows = d.rowCount = d.currentRow = 0;
  ListView_DeleteAllItems(list);
  if (!s.list) return;
  const CostDataRecord& r = CatalogueRecords().cost;
  for (int i = 0; i < kLinkedItems && r.rowValue[i] > 0; ++i) {
    ManufacturerReference source{};
    std::memcpy(&source, r.rowSource[i], sizeof source);
    char texts[4][260] = {};
    GetManufacturerNameText(source, 2, texts[0], 256);
    std::snprintf(texts[1], sizeof texts[1], "%.14s", r.rowCode[i]);
    std::snprintf(texts[2], sizeof texts[2], "%.40s", r.rowText[i]);
    std::snprintf(texts[3], sizeof texts[3], "%7.2f%s", r.rowValue[i], r.rowNumber[i] > 0 ? "*" : "");
    LVITEMA item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = s.rows;
    item.pszText = texts[0];
    item.lParam = s.rows;
    const int at = ListView_InsertItem(list, &item);
    if (at < 0) continue;
    for (int column = 1; column < 4; ++column) ListView_SetItemText(list, at, column, texts[column]);
    if (s.rows == row) d.currentRow = row;
    d.rowCount = ++s.rows;
  }
  ListSelectCurrent(list, &d);
  ListCtrlSelectionShow(list, &d);
  if (s.editable) {
    EnableWindow(GetDlgItem(dialog, kNew), s.rows < kLinkedItems);
    EnableWindow(GetDlgItem(dialog, kModify), s.rows > 0);
    EnableWindow(GetDlgItem(dialog, kDelete), s.rows > 0);
  }
}

void CostEntryInit(HWND dialog) {
  CostEntryState& s = State();
  const CostDataRecord& r = CatalogueRecords().cost;
  TextsBuild();
  if (s.editable) {
    for (int id : {kText, kQuantityUnit, kManufacturer, kUpdateCode, kPrice, kTime, kForget, kRemember})
      EnableWindow(GetDlgItem(dialog, id), TRUE);
    if (Russian()) EnableWindow(GetDlgItem(dialog, kRussianValue), TRUE);
  } else {
    Show(dialog, kForget, false);
    Show(dialog, kRemember, false);
  }
  SendDlgItemMessageA(dialog, kText, EM_LIMITTEXT, 755, 0);
  char text[760] = {};
  std::snprintf(text, sizeof text, "%.755s", r.text);
  SetDlgItemTextA(dialog, kText, text);
  std::snprintf(text, sizeof text, "%.2f %s", r.values[0], s.currency);
  SetDlgItemTextA(dialog, kPrice, text);
  std::snprintf(text, sizeof text, "%.2f %s", r.values[1], s.hours);
  SetDlgItemTextA(dialog, kTime, text);
  if (Russian()) {
    SendDlgItemMessageA(dialog, kRussianValue, EM_LIMITTEXT, 10, 0);
    std::snprintf(text, sizeof text, "%.2f", r.value);
    SetDlgItemTextA(dialog, kRussianValue, text);
  }
  // The remembered texts first: filling a combo clears its field.
  CostComboHistoryLoad(dialog, kQuantityUnit, "Quantity", kCostIni);
  CostComboHistoryLoad(dialog, kManufacturer, "Manufacturer", kCostIni);
  std::snprintf(text, sizeof text, "%.10s", r.unit);
  SetDlgItemTextA(dialog, kQuantityUnit, text);
  std::snprintf(text, sizeof text, "%.32s", r.text33);
  SetDlgItemTextA(dialog, kManufacturer, text);
  for (const char* update : s.updateTexts)
    SendDlgItemMessageA(dialog, kUpdateCode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(update));
  SendDlgItemMessageA(dialog, kUpdateCode, CB_SETCURSEL, r.flag <= 2 ? r.flag : static_cast<WPARAM>(-1), 0);
  LayoutFit(dialog);
}

INT_PTR CALLBACK CostEntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CostEntryState& s = State();
  switch (message) {
    case WM_INITDIALOG: {
      const ApplDllVezMu* host = Globals().host;
      if (!host || host->EditAllowed == 0) s.editable = 0;
      if (!s.editable) {
        char text[128] = {};
        LoadStringA(Globals().resources, 190, text, sizeof text);
        SetWindowTextA(dialog, text);
        LoadStringA(Globals().resources, 191, text, sizeof text);
        SetDlgItemTextA(dialog, IDOK, text);
      }
      s.listWindow = ListCtrlColumnsCreate(dialog, Globals().resources, &LinkedList(), kListIni);
      CostEntryInit(dialog);
      CostLinkedItemsFill(dialog, 0);
      return TRUE;
    }
    case WM_DRAWITEM:
      ListCtrlRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), s.listWindow, &LinkedList(), 1);
      return TRUE;
    case WM_HELP:
      HelpShow();
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: Confirm(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kRemember:
          ComboHistoryWriteEx(dialog, kManufacturer, "Manufacturer", "Modul", UserSettingsFile(kCostIni).c_str(), 33);
          return TRUE;
        case kForget:
          ComboHistoryRemoveTextEx(dialog, kManufacturer, "Manufacturer", "Modul", UserSettingsFile(kCostIni).c_str(),
                                   33);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&s.listWindow, &LinkedList(), kListIni);
      return FALSE;
  }
  return FALSE;
}

void KoltsegMegadas(HWND owner, int32_t unit, int32_t level, int32_t element, int32_t segment, int32_t editable,
                    int32_t list) {
  CostEntryState& s = State();
  const char* name = Russian() ? "KoltsegMegadasBoxRus" : "KoltsegMegadasBox";
  CostDataRead(unit, level, element, segment);
  s.editable = editable;
  s.list = list;
  const INT_PTR result = DialogBoxParamA(Globals().resources, name, owner, CostEntryDlgProc, 0);
  s.listWindow = nullptr;
  if (result == 1 && s.changed && s.editable) CostDataWrite(unit, level, element, segment);
}

}  // namespace terminalcatalogue
