// The function list's two table layout dialogs. Both work on a working copy that OK
// copies whole into the settings; OK is enabled only while the copy differs, Default
// only while it differs from the built-in block.
#include "function_list_layout_dialog.h"
#include "packed_field.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "moduleentry/module_entry.h"
#include "function_list_settings.h"
#include "docoutput/list_choosers.h"
#include "spreadsheet_output.h"
#include "moduleframe/module_frame.h"
#include "volmarkmain.h"
#include "win32_gdi.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kFace = 29559, kSize = 29560, kGrid = 29561, kFont = 1616, kDefault = 1614;
constexpr int kColours[3] = {29562, 32231, 32232};
constexpr int kDeviceCheck = 32101, kDeviceName = 32321, kDeviceWidth = 32401, kDeviceUp = 32201, kDeviceDown = 32301;
constexpr int kTerminalCheck = 32111, kTerminalName = 32421, kTerminalWidth = 32411, kTerminalUp = 32211,
              kTerminalDown = 32311;
constexpr int kMerge = 32133, kSum = 32134, kHeadLine = 1658, kHeadLineName = 1656, kHelp = 2082;

struct Working {
  bool html = true;
  HtmlTableSettings h;
  XlsTableSettings x;
  int32_t placeName = 1, subDevice = 1;
};
Working g_work;

int MinWidth() { return g_work.html ? 20 : 10; }
int MaxWidth() { return g_work.html ? 600 : 200; }
FunctionListColumn* Device() { return g_work.html ? g_work.h.device : g_work.x.column; }
const FunctionListColumn* DefaultDevice() {
  return g_work.html ? FunctionListOpt().HtmlTableDefaults.device : FunctionListOpt().XlsTableDefaults.column;
}
FunctionListColumn* Terminal() { return g_work.h.terminal; }
char* FaceName() { return g_work.html ? g_work.h.HTMFontName : g_work.x.XLSFontName; }
// Fields of the packed table settings: their bytes are copied wherever they are read or written.
int8_t* FontSize() { return g_work.html ? &g_work.h.HTMFontSize : &g_work.x.XLSFontSize; }
int32_t* Grid() { return g_work.html ? &g_work.h.HTMGrid : &g_work.x.XLSGrid; }

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

bool ColumnEnabled(bool device, int i) {
  if (i == 1) return g_work.placeName != 0;
  if (device && i == 3) return g_work.subDevice != 0;
  return true;
}

bool DiffersFromSettings() {
  const FunctionListSettings& s = FunctionListOpt();
  if (g_work.placeName != s.IsPlaceName || g_work.subDevice != s.IsSubDevice) return true;
  return g_work.html ? std::memcmp(&g_work.h, &s.HtmlTable, sizeof g_work.h) != 0
                     : std::memcmp(&g_work.x, &s.XlsTable, sizeof g_work.x) != 0;
}

bool DiffersFromDefaults() {
  const FunctionListSettings& s = FunctionListOpt();
  if (!g_work.placeName || !g_work.subDevice) return true;
  return g_work.html ? std::memcmp(&g_work.h, &s.HtmlTableDefaults, sizeof g_work.h) != 0
                     : std::memcmp(&g_work.x, &s.XlsTableDefaults, sizeof g_work.x) != 0;
}

void ButtonsRefresh(HWND dialog) {
  Enable(dialog, IDOK, DiffersFromSettings());
  Enable(dialog, kDefault, DiffersFromDefaults());
}

void DefaultTitle(char* title, size_t size) {
  title[0] = 0;
  FunctionListTitleBuild(title, size);
}

void Fill(HWND dialog) {
  char text[140];
  std::snprintf(text, sizeof text, "%.31s", FaceName());
  SetDlgItemTextA(dialog, kFace, text);
  std::snprintf(text, sizeof text, "%i", static_cast<uint8_t>(*FontSize()));
  SetDlgItemTextA(dialog, kSize, text);
  Check(dialog, kGrid, PackedLoad(Grid()) != 0);
  for (int i = 0; i < 6; ++i) {
    const bool on = ColumnEnabled(true, i);
    Check(dialog, kDeviceCheck + i, on);
    Enable(dialog, kDeviceName + i, on);
    std::snprintf(text, sizeof text, "%.32s", Device()[i].name);
    SetDlgItemTextA(dialog, kDeviceName + i, text);
    WidthEditShow(dialog, Device()[i].width, on, kDeviceWidth + i, kDeviceUp + i, kDeviceDown + i, MinWidth(), MaxWidth());
  }
  if (g_work.html) {
    for (int i = 0; i < 5; ++i) {
      const bool on = ColumnEnabled(false, i);
      Check(dialog, kTerminalCheck + i, on);
      Enable(dialog, kTerminalName + i, on);
      std::snprintf(text, sizeof text, "%.32s", Terminal()[i].name);
      SetDlgItemTextA(dialog, kTerminalName + i, text);
      WidthEditShow(dialog, Terminal()[i].width, on, kTerminalWidth + i, kTerminalUp + i, kTerminalDown + i, MinWidth(),
                    MaxWidth());
    }
    Check(dialog, kMerge, g_work.h.HTMMerge != 0);
    Check(dialog, kSum, g_work.h.HTMDeviceSum != 0);
    Check(dialog, kHeadLine, g_work.h.HTMHeadLine != 0);
    Enable(dialog, kHeadLineName, g_work.h.HTMHeadLine != 0);
    std::snprintf(text, sizeof text, "%.127s", g_work.h.HTMHeadLineName);
    if (!text[0]) DefaultTitle(text, 128);
    SetDlgItemTextA(dialog, kHeadLineName, text);
  }
  ButtonsRefresh(dialog);
}

void Init(HWND dialog) {
  const FunctionListSettings& s = FunctionListOpt();
  g_work.h = s.HtmlTable;
  g_work.x = s.XlsTable;
  g_work.placeName = s.IsPlaceName;
  g_work.subDevice = s.IsSubDevice;
  SendDlgItemMessageA(dialog, kHeadLineName, EM_LIMITTEXT, 127, 0);
  for (int i = 0; i < 6; ++i) SendDlgItemMessageA(dialog, kDeviceName + i, EM_LIMITTEXT, 32, 0);
  for (int i = 0; i < 5; ++i) SendDlgItemMessageA(dialog, kTerminalName + i, EM_LIMITTEXT, 32, 0);
  DialogPlaceRightOfAnchor(dialog);
  Fill(dialog);
}

// The column of a width or name control: its index and whether it is a device column.
bool ColumnOf(int id, int base, int count, int& index) {
  if (id < base || id >= base + count) return false;
  index = id - base;
  return true;
}

int32_t* WidthOf(int id, int& edit, int& up, int& down) {
  int i = 0;
  if (ColumnOf(id, kDeviceWidth, 6, i) || ColumnOf(id, kDeviceUp, 6, i) || ColumnOf(id, kDeviceDown, 6, i)) {
    edit = kDeviceWidth + i;
    up = kDeviceUp + i;
    down = kDeviceDown + i;
    return &Device()[i].width;
  }
  if (g_work.html &&
      (ColumnOf(id, kTerminalWidth, 5, i) || ColumnOf(id, kTerminalUp, 5, i) || ColumnOf(id, kTerminalDown, 5, i))) {
    edit = kTerminalWidth + i;
    up = kTerminalUp + i;
    down = kTerminalDown + i;
    return &Terminal()[i].width;
  }
  return nullptr;
}

void WidthCommand(HWND dialog, int id, int code) {
  int edit = 0, up = 0, down = 0;
  int32_t* width = WidthOf(id, edit, up, down);
  if (!width) return;
  int32_t value = PackedLoad(width);
  if (id == edit) {
    char text[16] = "";
    GetDlgItemTextA(dialog, edit, text, sizeof text);
    const int typed = std::atoi(text);
    if (code == EN_CHANGE) {
      value = typed;
    } else if (code == EN_KILLFOCUS) {
      value = typed < MinWidth() ? MinWidth() : typed > MaxWidth() ? MaxWidth() : typed;
      if (value != typed) MessageBeep(0);
      PackedStore(width, value);
      WidthEditShow(dialog, value, true, edit, up, down, MinWidth(), MaxWidth());
      ButtonsRefresh(dialog);
      return;
    } else {
      return;
    }
  } else {
    value += id == up ? 1 : -1;
    if (value < MinWidth() || value > MaxWidth()) {
      MessageBeep(0);
      return;
    }
    PackedStore(width, value);
    WidthEditShow(dialog, value, true, edit, up, down, MinWidth(), MaxWidth());
    ButtonsRefresh(dialog);
    return;
  }
  PackedStore(width, value);
  Enable(dialog, up, value < MaxWidth());
  Enable(dialog, down, value > MinWidth());
  ButtonsRefresh(dialog);
}

bool NameCommand(HWND dialog, int id, int code) {
  int i = 0;
  FunctionListColumn* column = nullptr;
  const FunctionListColumn* fallback = nullptr;
  if (ColumnOf(id, kDeviceName, 6, i)) {
    column = &Device()[i];
    fallback = &DefaultDevice()[i];
  } else if (g_work.html && ColumnOf(id, kTerminalName, 5, i)) {
    column = &Terminal()[i];
    fallback = &FunctionListOpt().HtmlTableDefaults.terminal[i];
  } else {
    return false;
  }
  char text[34] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  if (code == EN_CHANGE && std::strncmp(text, column->name, 33) != 0) {
    std::snprintf(column->name, sizeof column->name, "%.32s", text);
    ButtonsRefresh(dialog);
  } else if (code == EN_KILLFOCUS && !text[0]) {
    MessageBeep(0);
    std::memcpy(column->name, fallback->name, sizeof column->name);
    SetDlgItemTextA(dialog, id, column->name);
  }
  return true;
}

void HeadLineTyped(HWND dialog) {
  if (!g_work.h.HTMHeadLine) return;
  char text[128] = "";
  GetDlgItemTextA(dialog, kHeadLineName, text, sizeof text);
  char title[128];
  DefaultTitle(title, sizeof title);
  // The default title stays unstored, so the page follows the list's content.
  if (std::strcmp(text, title) == 0) text[0] = 0;
  if (std::strcmp(text, g_work.h.HTMHeadLineName) == 0) return;
  std::snprintf(g_work.h.HTMHeadLineName, sizeof g_work.h.HTMHeadLineName, "%s", text);
  ButtonsRefresh(dialog);
}

void ColourChoose(HWND dialog, int index) {
  if (!g_work.html) {
    int32_t* colours[3] = {&g_work.x.XLSHeaderColor, &g_work.x.XLSDeviceColor, &g_work.x.XLSTerminalColor};
    int32_t value = PackedLoad(colours[index]);
    DialogAnchorControl() = GetDlgItem(dialog, kColours[index]);
    if (docoutput::ShowExcelColorDialog(dialog, ModuleResourceInstance(), &value) == 1) PackedStore(colours[index], value);
  } else {
    uint32_t* colours[3] = {&g_work.h.HTMFieldColor, &g_work.h.HTMHeaderColor, &g_work.h.HTMDataColor};
    int32_t value = static_cast<int32_t>(PackedLoad(colours[index]));
    if (SetColor(dialog, &value, 0) == 0) PackedStore(colours[index], static_cast<uint32_t>(value));
  }
  InvalidateRect(GetDlgItem(dialog, kColours[index]), nullptr, TRUE);
  ButtonsRefresh(dialog);
}

void Defaults(HWND dialog) {
  g_work.placeName = g_work.subDevice = 1;
  if (g_work.html) g_work.h = FunctionListOpt().HtmlTableDefaults;
  else g_work.x = FunctionListOpt().XlsTableDefaults;
  Fill(dialog);
}

bool Command(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK: {
      FunctionListSettings& s = FunctionListOpt();
      if (g_work.html) s.HtmlTable = g_work.h;
      else s.XlsTable = g_work.x;
      s.IsPlaceName = g_work.placeName;
      s.IsSubDevice = g_work.subDevice;
      EndDialog(dialog, 1);
      return true;
    }
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kHelp: ModuleHelpTopicShow(dialog, g_work.html ? 217 : 216); return true;
    case kDefault: Defaults(dialog); return true;
    case kGrid: PackedStore(Grid(), PackedLoad(Grid()) ? 0 : 1); Check(dialog, kGrid, PackedLoad(Grid()) != 0); ButtonsRefresh(dialog); return true;
    case kFont:
      if (docoutput::ChooseFontDialog(dialog, FaceName(), FontSize())) Fill(dialog);
      return true;
    case kDeviceCheck + 1:
    case kTerminalCheck + 1: g_work.placeName = g_work.placeName ? 0 : 1; Fill(dialog); return true;
    case kDeviceCheck + 3: g_work.subDevice = g_work.subDevice ? 0 : 1; Fill(dialog); return true;
    case kMerge: g_work.h.HTMMerge = g_work.h.HTMMerge ? 0 : 1; ButtonsRefresh(dialog); return true;
    case kSum: g_work.h.HTMDeviceSum = g_work.h.HTMDeviceSum ? 0 : 1; ButtonsRefresh(dialog); return true;
    case kHeadLine:
      g_work.h.HTMHeadLine = g_work.h.HTMHeadLine ? 0 : 1;
      Enable(dialog, kHeadLineName, g_work.h.HTMHeadLine != 0);
      ButtonsRefresh(dialog);
      return true;
    case kHeadLineName:
      if (code == EN_CHANGE) HeadLineTyped(dialog);
      return true;
    default: break;
  }
  for (int i = 0; i < 3; ++i)
    if (id == kColours[i]) {
      ColourChoose(dialog, i);
      return true;
    }
  // The columns that are always listed keep their check.
  if ((id >= kDeviceCheck && id < kDeviceCheck + 6) || (id >= kTerminalCheck && id < kTerminalCheck + 5)) {
    Check(dialog, id, true);
    return true;
  }
  if (NameCommand(dialog, id, code)) return true;
  WidthCommand(dialog, id, code);
  return true;
}

INT_PTR CALLBACK TableDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, g_work.html ? 217 : 216); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      for (int i = 0; i < 3; ++i) {
        if (static_cast<int>(item->CtlID) != kColours[i]) continue;
        if (!g_work.html) {
          const int32_t xls[3] = {g_work.x.XLSHeaderColor, g_work.x.XLSDeviceColor, g_work.x.XLSTerminalColor};
          docoutput::ExcelColorCellPaint(item, xls[i], -2);
          return TRUE;
        }
        const uint32_t html[3] = {g_work.h.HTMFieldColor, g_work.h.HTMHeaderColor, g_work.h.HTMDataColor};
        ColourButtonPaint(item, html[i]);
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

}  // namespace

int ShowHtmlTableDialog(HWND anchor) {
  g_work.html = true;
  DialogAnchorControl() = anchor;
  return DialogBoxParamA(ModuleResourceInstance(), "SetTextListTableHTMBox", GetParent(anchor), TableDlgProc, 0) == 1
             ? 1
             : 0;
}

int ShowXlsTableDialog(HWND anchor) {
  g_work.html = false;
  DialogAnchorControl() = anchor;
  return DialogBoxParamA(ModuleResourceInstance(), "SetTextListTableXLSBox", GetParent(anchor), TableDlgProc, 0) == 1
             ? 1
             : 0;
}

void ColourButtonPaint(const DRAWITEMSTRUCT* item, uint32_t colour) {
  const bool disabled = (item->itemState & ODS_DISABLED) != 0;
  docoutput::ColourCellFaceDraw(item->hDC, item->rcItem, disabled, colour, 5);
  docoutput::ColourCellFrameDraw(item->hDC, item->rcItem, disabled, (item->itemState & ODS_SELECTED) != 0);
}

void WidthEditShow(HWND dialog, int value, bool enabled, int edit, int up, int down, int minimum, int maximum) {
  Enable(dialog, edit, enabled);
  char text[16];
  std::snprintf(text, sizeof text, "%i", value);
  char shown[16] = "";
  GetDlgItemTextA(dialog, edit, shown, sizeof shown);
  if (std::strcmp(shown, text) != 0) SetDlgItemTextA(dialog, edit, text);
  Enable(dialog, up, enabled && value < maximum);
  Enable(dialog, down, enabled && value > minimum);
}
