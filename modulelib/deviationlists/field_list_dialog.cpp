// The field list dialog with its tab pages and the column ruler.
#include "deviationlists/field_list_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "docoutput/dbase_text_convert.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_frame.h"
#include "plans/error_log.h"
#include "stores/project_state.h"
#include "frame/user_settings.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace deviationlists {

namespace {

constexpr int kTabs = 1651;
constexpr int kList = 1670;
constexpr int kHelp = 2082;
constexpr int kMakeText = 1623;
constexpr int kOpenText = 1625;
constexpr int kPages = 6;
constexpr int kHelpTopic = 900;
constexpr int kConvertButton = 1516;
constexpr int kConvertTip = 12001, kProjectDbfTip = 823, kFieldDbfTip = 824;
const char* const kPageTemplates[kPages] = {"FieldListBox_A", "FieldListBox_B", "FieldListBox_C",
                                           "FieldListBox_D", "FieldListBox_E", "FieldListBox_F"};

struct DialogState {
  HWND dialog = nullptr;
  HWND page = nullptr;
  HWND ruler = nullptr;
  HFONT fixedFont = nullptr;
  int shownPage = 0;       // kept for the program run
  int dragStop = -1;       // the tab stop the ruler drags, -1 none
  int dragPosition = 0;    // where it is, in dialog units
  int dragLine = -1;       // the inverted line drawn in the list window, its x there
  bool optionsRead = false;
  ToolTipList tips{};      // the dBASE page's
  FieldListOptions saved;  // what the ini holds, so that only changes are written
};
DialogState& State() {
  static DialogState state;
  return state;
}

// The check boxes of the section and column pages and the option each one toggles.
struct CheckOption {
  int page;
  int control;
  int32_t FieldListOptions::*option;
};
const CheckOption kChecks[] = {
    {0, 32101, &FieldListOptions::ProjetIndent},       {0, 32102, &FieldListOptions::ProjetName},
    {0, 32103, &FieldListOptions::ProjetDesigner},     {0, 32104, &FieldListOptions::HeadLine},
    {0, 32105, &FieldListOptions::FieldList},          {0, 32106, &FieldListOptions::NoUsedFieldList},
    {0, 32107, &FieldListOptions::NoUsedFieldNoList},  {0, 32108, &FieldListOptions::UsedNosetFieldList},
    {0, 32109, &FieldListOptions::PlaceList},          {1, 32101, &FieldListOptions::FieldNumber},
    {1, 32103, &FieldListOptions::FieldName_1},        {1, 32104, &FieldListOptions::FieldName_2},
    {1, 32105, &FieldListOptions::FieldWiewd},         {1, 32106, &FieldListOptions::FieldState},
    {1, 32107, &FieldListOptions::FieldDesigner},      {1, 32108, &FieldListOptions::FieldKabel},
    {1, 32109, &FieldListOptions::FieldLogPlan},       {1, 32110, &FieldListOptions::FieldZiradad},
    {2, 32101, &FieldListOptions::PlaceField},         {2, 32103, &FieldListOptions::PlaceName},
    {2, 32104, &FieldListOptions::PlaceState},         {2, 32105, &FieldListOptions::PlacePanel},
    {2, 32106, &FieldListOptions::PlaceElrePlan},      {2, 32107, &FieldListOptions::fittingPlan},
    {3, 32101, &FieldListOptions::ProjectListDBASE},   {3, 32103, &FieldListOptions::FieldListDBASE},
};

// The integer options in the ini, with their ranges.
struct IntOption {
  const char* key;
  int32_t FieldListOptions::*option;
  int32_t minimum, maximum;
};
const IntOption kInts[] = {
    {"ValueDelta", &FieldListOptions::ValueDelta, 1, 10},
    {"Point.X", &FieldListOptions::PointX, -16384, 32767},
    {"Point.Y", &FieldListOptions::PointY, -16384, 32767},
    {"Space", &FieldListOptions::Space, 0, 1},
    {"Font", &FieldListOptions::Font, 0, 1},
    {"FieldList", &FieldListOptions::FieldList, 0, 1},
    {"NoUsedFieldList", &FieldListOptions::NoUsedFieldList, 0, 1},
    {"NoUsedFieldNoList", &FieldListOptions::NoUsedFieldNoList, 0, 1},
    {"UsedNosetFieldList", &FieldListOptions::UsedNosetFieldList, 0, 1},
    {"PlaceList", &FieldListOptions::PlaceList, 0, 1},
    {"ProjetIndent", &FieldListOptions::ProjetIndent, 0, 1},
    {"ProjetDesigner", &FieldListOptions::ProjetDesigner, 0, 1},
    {"ProjetName", &FieldListOptions::ProjetName, 0, 1},
    {"HeadLine", &FieldListOptions::HeadLine, 0, 1},
    {"FieldNumber", &FieldListOptions::FieldNumber, 0, 1},
    {"FieldName_1", &FieldListOptions::FieldName_1, 0, 1},
    {"FieldName_2", &FieldListOptions::FieldName_2, 0, 1},
    {"FieldWiewd", &FieldListOptions::FieldWiewd, 0, 1},
    {"FieldState", &FieldListOptions::FieldState, 0, 1},
    {"FieldDesigner", &FieldListOptions::FieldDesigner, 0, 1},
    {"FieldKabel", &FieldListOptions::FieldKabel, 0, 1},
    {"FieldLogPlan", &FieldListOptions::FieldLogPlan, 0, 1},
    {"FieldZiradad", &FieldListOptions::FieldZiradad, 0, 1},
    {"PlaceField", &FieldListOptions::PlaceField, 0, 1},
    {"PlaceName", &FieldListOptions::PlaceName, 0, 1},
    {"PlaceState", &FieldListOptions::PlaceState, 0, 1},
    {"PlacePanel", &FieldListOptions::PlacePanel, 0, 1},
    {"PlaceElrePlan", &FieldListOptions::PlaceElrePlan, 0, 1},
    {"ProjectListDBASE", &FieldListOptions::ProjectListDBASE, 0, 1},
    {"FieldListDBASE", &FieldListOptions::FieldListDBASE, 0, 1},
};

struct TextOption {
  const char* key;
  char (FieldListOptions::*text)[21];
};
const TextOption kTexts[] = {
    {"ProjectListTxtName", &FieldListOptions::ProjectListTxtName},
    {"ProjectListDBASEName", &FieldListOptions::ProjectListDBASEName},
    {"FieldListDBASEName", &FieldListOptions::FieldListDBASEName},
};

void ModuleStringOver(int id, char (&text)[21]) {
  char loaded[64] = {};
  if (ModuleResourceInstance()) LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), loaded, sizeof loaded);
  if (loaded[0]) std::snprintf(text, sizeof text, "%s", loaded);
}

void Rebuild() {
  if (State().dialog) BuildFieldPlaceList(1, GetDlgItem(State().dialog, kList));
}

void Check(HWND page, int control, bool on) { CheckDlgButton(page, control, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND page, int control, bool on) { EnableWindow(GetDlgItem(page, control), on ? TRUE : FALSE); }

void DbasePageShow(HWND page) {
  const FieldListOptions& o = FieldListOpt();
  // The files are the project's: a project opened read-only makes none.
  const bool writable = ProjectState().projectWritable != 0;
  Enable(page, 32102, o.ProjectListDBASE && writable);
  Enable(page, 32104, o.FieldListDBASE && writable);
  Enable(page, 1651, (o.ProjectListDBASE || o.FieldListDBASE) && writable);
  SetDlgItemTextA(page, 32107, o.ProjectListDBASE ? FieldListDbasePath(o.ProjectListDBASEName).c_str() : " - ");
  SetDlgItemTextA(page, 32108, o.FieldListDBASE ? FieldListDbasePath(o.FieldListDBASEName).c_str() : " - ");
}

void WidthPageShow(HWND page) {
  const FieldListOptions& o = FieldListOpt();
  CheckRadioButton(page, 32101, 32102, 32101 + o.Space);
  CheckRadioButton(page, 32111, 32112, 32111 + o.Font);
  for (int i = 0; i < 8; ++i) {
    const int width = FieldListWidth(o, i);
    SendDlgItemMessageA(page, 32103 + i, EM_LIMITTEXT, 4, 0);
    SetDlgItemInt(page, 32103 + i, static_cast<UINT>(width), FALSE);
    Enable(page, 32103 + i, o.Space == 1);
    Enable(page, 32203 + i, o.Space == 1 && width < 500);
    Enable(page, 32303 + i, o.Space == 1 && width > 5);
  }
}

void TextPageShow(HWND page) {
  SendDlgItemMessageA(page, 32103, EM_LIMITTEXT, 20, 0);
  SetDlgItemInt(page, 32102, static_cast<UINT>(FieldListOpt().ValueDelta), FALSE);
  SetDlgItemTextA(page, 32103, FieldListOpt().ProjectListTxtName);
  SetDlgItemTextA(page, 32104, FieldListTextPath().c_str());
}

void PageShow(HWND page, int index) {
  for (const CheckOption& c : kChecks)
    if (c.page == index) Check(page, c.control, FieldListOpt().*c.option != 0);
  if (index == 1) Check(page, 32102, true);
  if (index == 2) Check(page, 32102, true);
  if (index == 3) {
    SendDlgItemMessageA(page, 32105, EM_LIMITTEXT, 20, 0);
    SendDlgItemMessageA(page, 32106, EM_LIMITTEXT, 20, 0);
    SetDlgItemTextA(page, 32105, FieldListOpt().ProjectListDBASEName);
    SetDlgItemTextA(page, 32106, FieldListOpt().FieldListDBASEName);
    DbasePageShow(page);
  }
  if (index == 4) WidthPageShow(page);
  if (index == 5) TextPageShow(page);
}

// An edit of a file name is taken when it differs from the name in use.
bool NameTaken(HWND page, int control, char (&name)[21]) {
  char typed[21] = {};
  GetDlgItemTextA(page, control, typed, sizeof typed);
  if (std::strcmp(typed, name) == 0) return false;
  std::snprintf(name, sizeof name, "%s", typed);
  return true;
}

// The list window's 8 tab stops are the option's.
void ListTabStopsSet() {
  if (!State().dialog) return;
  int stops[8];
  for (int i = 0; i < 8; ++i) stops[i] = FieldListOpt().TabStops[i];
  SendDlgItemMessageA(State().dialog, kList, EM_SETTABSTOPS, 8, reinterpret_cast<LPARAM>(stops));
}

void RulerRepaint() {
  if (State().ruler) InvalidateRect(State().ruler, nullptr, TRUE);
}

// Font 1 gives the list window "Fixedsys", Font 0 the dialog's own font.
void ListFontSet() {
  DialogState& s = State();
  if (!s.dialog) return;
  HWND list = GetDlgItem(s.dialog, kList);
  if (FieldListOpt().Font == 1) {
    if (!s.fixedFont)
      s.fixedFont = CreateFontA(6, 2, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, FIXED_PITCH, "Fixedsys");
    SendMessageA(list, WM_SETFONT, reinterpret_cast<WPARAM>(s.fixedFont), TRUE);
    return;
  }
  SendMessageA(list, WM_SETFONT, static_cast<WPARAM>(SendMessageA(s.dialog, WM_GETFONT, 0, 0)), TRUE);
  if (s.fixedFont) DeleteObject(s.fixedFont);
  s.fixedFont = nullptr;
}

void WidthsChanged(HWND page) {
  WidthPageShow(page);
  ListTabStopsSet();
  RulerRepaint();
  Rebuild();
}

void PageCommand(HWND page, int index, int control, int code) {
  FieldListOptions& o = FieldListOpt();
  for (const CheckOption& c : kChecks) {
    if (c.page != index || c.control != control) continue;
    o.*c.option = IsDlgButtonChecked(page, control) == BST_CHECKED ? 1 : 0;
    if (index == 3) DbasePageShow(page);
    Rebuild();
    return;
  }
  if (control == kHelp) {
    HtmlHelpA(GetDesktopWindow(), ModuleFrame().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(kHelpTopic + 1 + index));
    return;
  }
  if (index == 3) {
    if (code == EN_CHANGE && control == 32105 && NameTaken(page, control, o.ProjectListDBASEName)) DbasePageShow(page);
    if (code == EN_CHANGE && control == 32106 && NameTaken(page, control, o.FieldListDBASEName)) DbasePageShow(page);
    if (control == 32102) ShowProjectListGenDialog(2, State().dialog);
    if (control == 32104) ShowProjectListGenDialog(3, State().dialog);
    if (control == 1651) ShowProjectListGenDialog(1, State().dialog);
    if (control == kConvertButton) {
      int32_t changed = 0;
      docoutput::ShowDbaseTextConvertDialog(page, &changed, kConvertButton);
    }
    return;
  }
  if (index == 4) {
    if (control == 32101 || control == 32102) {
      o.Space = control - 32101;
      WidthsChanged(page);
    } else if (control == 32111 || control == 32112) {
      o.Font = control - 32111;
      ListFontSet();
      WidthsChanged(page);
    } else if (code == EN_CHANGE && control >= 32103 && control <= 32110) {
      BOOL read = FALSE;
      const int typed = static_cast<int>(GetDlgItemInt(page, control, &read, FALSE));
      const int i = control - 32103;
      if (!read || typed < 5 || typed > 500 || typed == FieldListWidth(o, i)) return;
      FieldListWidthSet(o, i, typed);
      WidthsChanged(page);
    } else if (control >= 32203 && control <= 32210) {
      const int i = control - 32203;
      FieldListWidthSet(o, i, std::min(500, FieldListWidth(o, i) + o.ValueDelta));
      WidthsChanged(page);
    } else if (control >= 32303 && control <= 32310) {
      const int i = control - 32303;
      FieldListWidthSet(o, i, std::max(5, FieldListWidth(o, i) - o.ValueDelta));
      WidthsChanged(page);
    }
    return;
  }
  if (index == 5) {
    if (control == 32202 || control == 32302) {
      o.ValueDelta = std::clamp(o.ValueDelta + (control == 32202 ? 1 : -1), 1, 10);
      TextPageShow(page);
    } else if (code == EN_CHANGE && control == 32103 && NameTaken(page, control, o.ProjectListTxtName)) {
      SetDlgItemTextA(page, 32104, FieldListTextPath().c_str());
    } else if (control == 32101) {
      FieldListOptionsDefaults(o);
      PageShow(page, index);
      ListFontSet();
      ListTabStopsSet();
      RulerRepaint();
      Rebuild();
    }
  }
}

// The width page's plus and minus buttons repeat their step while they are held down:
// first after a pause, then quickly, each step a click to the page.
constexpr UINT_PTR kRepeatTimer = 1;
constexpr UINT kRepeatFirst = 400, kRepeatNext = 80;
WNDPROC g_buttonProc = nullptr;

LRESULT CALLBACK RepeatButtonProc(HWND button, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_LBUTTONDOWN: {
      const LRESULT result = CallWindowProcA(g_buttonProc, button, message, wParam, lParam);
      SetTimer(button, kRepeatTimer, kRepeatFirst, nullptr);
      return result;
    }
    case WM_TIMER:
      if (wParam != kRepeatTimer) break;
      if (!(SendMessageA(button, BM_GETSTATE, 0, 0) & BST_PUSHED) || !IsWindowEnabled(button)) {
        KillTimer(button, kRepeatTimer);
        return 0;
      }
      SetTimer(button, kRepeatTimer, kRepeatNext, nullptr);
      SendMessageA(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
                   reinterpret_cast<LPARAM>(button));
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
    case WM_DESTROY:
      KillTimer(button, kRepeatTimer);
      break;
    default: break;
  }
  return CallWindowProcA(g_buttonProc, button, message, wParam, lParam);
}

void RepeatButtonsSet(HWND page) {
  for (int i = 0; i < 8; ++i) {
    for (const int id : {32203 + i, 32303 + i}) {
      HWND button = GetDlgItem(page, id);
      if (!button) continue;
      const auto old = reinterpret_cast<WNDPROC>(
          SetWindowLongPtrA(button, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RepeatButtonProc)));
      if (!g_buttonProc) g_buttonProc = old;
    }
  }
}

void DbaseTipsSet(HWND page) {
  ToolTipList& tips = State().tips;
  tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&tips, page, kConvertButton, kConvertTip, 0);
  SetToolTipWindow(&tips, page, 32105, kProjectDbfTip, 0);
  SetToolTipWindow(&tips, page, 32106, kFieldDbfTip, 0);
}

INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  if (GetWindowLongPtrA(page, GWLP_USERDATA) == 3 && message != WM_INITDIALOG &&
      DialogToolTipMessage(&State().tips, page, message, wParam, lParam))
    return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      if (lParam == 3) DbaseTipsSet(page);
      if (lParam == 4) RepeatButtonsSet(page);
      PageShow(page, static_cast<int>(lParam));
      SetWindowLongPtrA(page, GWLP_USERDATA, lParam);
      return TRUE;
    case WM_COMMAND:
      PageCommand(page, static_cast<int>(GetWindowLongPtrA(page, GWLP_USERDATA)), LOWORD(wParam), HIWORD(wParam));
      return TRUE;
    default: return FALSE;
  }
}

// The ruler is as high as the host's dialog frames are higher than their client areas.
int RulerHeight() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->DialogFrameExtraHeight > 0 ? host->DialogFrameExtraHeight : 20;
}

SIZE ControlSize(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// The tab pages on top, the ruler under them, the list below; OK and Cancel at the lower
// right, the other buttons at the lower left.
void Layout(HWND dialog) {
  RECT client{};
  GetClientRect(dialog, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  const int tabsHeight = 150;
  const int rulerHeight = RulerHeight();
  const int buttons = std::max<int>(ControlSize(dialog, IDOK).cy, 14);
  const int buttonsTop = height - buttons - 4;
  MoveWindow(GetDlgItem(dialog, kTabs), 4, 4, width - 8, tabsHeight, TRUE);
  if (State().page) MoveWindow(State().page, 10, 28, width - 20, tabsHeight - 30, TRUE);
  if (State().ruler) MoveWindow(State().ruler, 4, tabsHeight + 6, width - 8, rulerHeight, TRUE);
  MoveWindow(GetDlgItem(dialog, kList), 4, tabsHeight + rulerHeight + 8, width - 8,
             std::max(20, buttonsTop - tabsHeight - rulerHeight - 12), TRUE);
  int right = width - 4;
  for (const int id : {IDCANCEL, IDOK}) {
    const SIZE size = ControlSize(dialog, id);
    right -= size.cx;
    MoveWindow(GetDlgItem(dialog, id), right, buttonsTop, size.cx, size.cy, TRUE);
    right -= 4;
  }
  int left = 4;
  for (const int id : {kHelp, kMakeText, kOpenText}) {
    const SIZE size = ControlSize(dialog, id);
    MoveWindow(GetDlgItem(dialog, id), left, buttonsTop, size.cx, size.cy, TRUE);
    left += size.cx + 4;
  }
}

void PageSelect(HWND dialog, int index) {
  if (State().page) DestroyWindow(State().page);
  State().shownPage = index;
  State().page = CreateDialogParamA(ModuleResourceInstance(), kPageTemplates[index], dialog, PageProc, index);
  if (State().page) ShowWindow(State().page, SW_SHOW);
  Layout(dialog);
}

void DialogOpen(HWND dialog) {
  DialogState& s = State();
  s.dialog = dialog;
  if (!s.optionsRead) {
    FieldListOptionsRead();
    s.optionsRead = true;
  }
  HWND tabs = GetDlgItem(dialog, kTabs);
  for (int i = 0; i < kPages; ++i) {
    char text[64] = {};
    LoadStringA(ModuleResourceInstance(), static_cast<UINT>(800 + i), text, sizeof text);
    TCITEMA item{};
    item.mask = TCIF_TEXT;
    item.pszText = text;
    TabCtrl_InsertItem(tabs, i, &item);
  }
  TabCtrl_SetCurSel(tabs, s.shownPage);
  s.ruler = CreateTabSetWindow(dialog);
  if (FieldListOpt().Font == 1) ListFontSet();
  const FieldListOptions& o = FieldListOpt();
  if (o.PointX != -16384 && o.PointY != -16384 && o.SizeX >= 100 && o.SizeY >= 100)
    MoveWindow(dialog, o.PointX, o.PointY, o.SizeX, o.SizeY, FALSE);
  ListTabStopsSet();
  PageSelect(dialog, s.shownPage);
  Rebuild();
  SetFocus(GetDlgItem(dialog, IDOK));
}

void DialogClose(HWND dialog, int result) {
  DialogState& s = State();
  if (s.page) DestroyWindow(s.page);
  s.page = nullptr;
  s.ruler = nullptr;
  s.dialog = nullptr;
  if (s.fixedFont) DeleteObject(s.fixedFont);
  s.fixedFont = nullptr;
  EndDialog(dialog, result);
}

void PlaceRemember(HWND dialog) {
  // The place a dialog's frame is given while it is made, before its controls, is not
  // one to keep.
  if (!GetWindow(dialog, GW_CHILD)) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  FieldListOptions& o = FieldListOpt();
  o.PointX = r.left;
  o.PointY = r.top;
  o.SizeX = r.right - r.left;
  o.SizeY = r.bottom - r.top;
}

INT_PTR CALLBACK FieldListProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogOpen(dialog);
      return FALSE;
    case WM_SIZE:
      Layout(dialog);
      PlaceRemember(dialog);
      return TRUE;
    case WM_MOVE:
      PlaceRemember(dialog);
      return TRUE;
    case WM_HELP:
      HtmlHelpA(GetDesktopWindow(), ModuleFrame().helpFile, HH_HELP_CONTEXT,
                static_cast<DWORD_PTR>(kHelpTopic + 1 + State().shownPage));
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header && header->idFrom == kTabs && header->code == TCN_SELCHANGE)
        PageSelect(dialog, TabCtrl_GetCurSel(GetDlgItem(dialog, kTabs)));
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          if (FieldListGenerationRunning()) return TRUE;
          FieldListOptionsWrite();
          DialogClose(dialog, 1);
          return TRUE;
        case IDCANCEL:
          if (FieldListGenerationRunning()) return TRUE;
          DialogClose(dialog, 0);
          return TRUE;
        case kMakeText: ShowProjectListGenDialog(10, dialog); return TRUE;
        case kOpenText:
          OpenLogInEditor(dialog, 0, kLogKindFullPath, FieldListTextPath().c_str());
          return TRUE;
        case kHelp: HtmlHelpA(GetDesktopWindow(), ModuleFrame().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

// ---- The ruler ----

constexpr char kRulerClass[] = "TabSetWindow";

int RulerUnit() { return FieldListOpt().Font == 1 ? LOWORD(GetDialogBaseUnits()) : 6; }

void RulerPaint(HWND window) {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window, &paint);
  RECT client{};
  GetClientRect(window, &client);
  const bool padded = FieldListOpt().Space == 0;
  if (padded) {
    HBRUSH grey = CreateSolidBrush(RGB(210, 208, 200));
    FillRect(dc, &client, grey);
    DeleteObject(grey);
  }
  HPEN pen = CreatePen(PS_SOLID, 1, padded ? RGB(128, 128, 128) : RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  const int unit = RulerUnit();
  for (int p = 0, tick = 0; p * unit / 4 < client.right; p += 10, ++tick) {
    const int x = p * unit / 4;
    MoveToEx(dc, x, client.bottom - 1, nullptr);
    LineTo(dc, x, client.bottom - (tick % 5 == 0 ? 8 : 4));
  }
  HBRUSH marker = CreateSolidBrush(RGB(160, 160, 160));
  HBRUSH active = CreateSolidBrush(RGB(64, 64, 64));
  HGDIOBJ oldBrush = SelectObject(dc, marker);
  const DialogState& s = State();
  for (int i = 0; i < 8; ++i) {
    const bool dragged = i == s.dragStop;
    const int x = (dragged ? s.dragPosition : FieldListOpt().TabStops[i]) * unit / 4;
    const POINT pentagon[5] = {{x - 3, 2}, {x + 3, 2}, {x + 3, 7}, {x, 10}, {x - 3, 7}};
    SelectObject(dc, dragged ? active : marker);
    Polygon(dc, pentagon, 5);
  }
  SelectObject(dc, oldBrush);
  DeleteObject(active);
  DeleteObject(marker);
  SelectObject(dc, old);
  DeleteObject(pen);
  EndPaint(window, &paint);
}

// The ruler's x in pixels as dialog units, snapped down to a multiple of 5.
int RulerPosition(LPARAM lParam) {
  const int x = std::max(0, static_cast<int>(static_cast<SHORT>(LOWORD(lParam))));
  return x * 4 / RulerUnit() / 5 * 5;
}

// The stop nearest a click: the first whose midpoint with the stop after it lies beyond
// the click, the last one at most.
int RulerStopPick(int position) {
  const int32_t* stops = FieldListOpt().TabStops;
  for (int i = 0; i < 7; ++i)
    if ((stops[i] + stops[i + 1]) / 2 > position) return i;
  return 7;
}

// The dragged stop's line, drawn inverted across the list window (drawn twice it is gone).
void DragLineDraw(HWND ruler, int position) {
  DialogState& s = State();
  HWND list = s.dialog ? GetDlgItem(s.dialog, kList) : nullptr;
  if (!list) return;
  POINT at{position * RulerUnit() / 4, 0};
  MapWindowPoints(ruler, list, &at, 1);
  RECT client{};
  GetClientRect(list, &client);
  HDC dc = GetDC(list);
  const int mode = SetROP2(dc, R2_NOT);
  MoveToEx(dc, at.x, client.top, nullptr);
  LineTo(dc, at.x, client.bottom);
  SetROP2(dc, mode);
  ReleaseDC(list, dc);
  s.dragLine = at.x;
}

void DragMove(HWND ruler, int position) {
  DialogState& s = State();
  if (s.dragLine >= 0) DragLineDraw(ruler, s.dragPosition);
  s.dragPosition = position;
  DragLineDraw(ruler, position);
  InvalidateRect(ruler, nullptr, TRUE);
}

// The drag line goes and the dragged stop is dropped where it was.
void DragStop(HWND ruler) {
  DialogState& s = State();
  if (s.dragLine >= 0) DragLineDraw(ruler, s.dragPosition);
  s.dragStop = -1;
  s.dragLine = -1;
  InvalidateRect(ruler, nullptr, TRUE);
}

// The release gives the dragged stop's column its new width, through the page's width
// field; a position under the stop before it plus 5 only beeps.
void DragEnd(HWND ruler, int position) {
  DialogState& s = State();
  const int i = s.dragStop;
  DragStop(ruler);
  ReleaseCapture();
  if (i < 0) return;
  FieldListOptions& o = FieldListOpt();
  const int previous = i == 0 ? 0 : o.TabStops[i - 1];
  if (position < 5) {
    MessageBeep(0);
    return;
  }
  int width = position - previous;
  if (width < 5) {
    MessageBeep(0);
    width = 5;
  }
  width = std::min(width, 500);
  if (width == FieldListWidth(o, i)) return;
  FieldListWidthSet(o, i, width);
  if (s.page && s.shownPage == 4) {
    WidthsChanged(s.page);
  } else {
    ListTabStopsSet();
    Rebuild();
  }
}

LRESULT CALLBACK RulerProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: RulerPaint(window); return 0;
    case WM_MOUSEMOVE:
      if (State().dragStop >= 0) DragMove(window, RulerPosition(lParam));
      return 0;
    case WM_LBUTTONUP:
      if (State().dragStop >= 0) DragEnd(window, RulerPosition(lParam));
      return 0;
    case WM_CAPTURECHANGED:
      // Capture taken away mid-drag (another window, a message box): the drag ends and
      // the stop stays where it was.
      if (State().dragStop >= 0 && reinterpret_cast<HWND>(lParam) != window) DragStop(window);
      return 0;
    case WM_LBUTTONDOWN: {
      DialogState& s = State();
      if (!s.dialog) return 0;
      // On the tab-stop page with the tab layout on, the click takes the nearest stop.
      if (s.shownPage == 4 && s.page && FieldListOpt().Space == 1) {
        s.dragStop = RulerStopPick(RulerPosition(lParam));
        s.dragLine = -1;
        SetCapture(window);
        DragMove(window, FieldListOpt().TabStops[s.dragStop]);
        return 0;
      }
      // Elsewhere it takes the user to the tab-stop page, with the tab layout on.
      if (FieldListOpt().Space == 0) {
        FieldListOpt().Space = 1;
        Rebuild();
      }
      TabCtrl_SetCurSel(GetDlgItem(s.dialog, kTabs), 4);
      PageSelect(s.dialog, 4);
      InvalidateRect(window, nullptr, TRUE);
      return 0;
    }
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool RulerRegister() {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RulerProc;
  wc.hInstance = ModuleResourceInstance();
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  wc.lpszClassName = kRulerClass;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  return RegisterClassA(&wc) != 0;
}

}  // namespace

void FieldListOptionsDefaults(FieldListOptions& options) {
  FieldListOptions defaults;
  ModuleStringOver(825, defaults.ProjectListTxtName);
  ModuleStringOver(826, defaults.ProjectListDBASEName);
  ModuleStringOver(827, defaults.FieldListDBASEName);
  defaults.fittingPlan = options.fittingPlan;
  options = defaults;
}

int FieldListWidth(const FieldListOptions& options, int index) {
  if (index <= 0) return options.TabStops[0];
  return options.TabStops[index] - options.TabStops[index - 1];
}

void FieldListWidthSet(FieldListOptions& options, int index, int width) {
  int widths[8];
  for (int i = 0; i < 8; ++i) widths[i] = FieldListWidth(options, i);
  widths[index] = width;
  int stop = 0;
  for (int i = 0; i < 8; ++i) options.TabStops[i] = stop += widths[i];
}

void FieldListOptionsRead() {
  FieldListOptions& o = FieldListOpt();
  FieldListOptionsDefaults(o);
  FieldListOptions& saved = State().saved;
  saved = o;
  for (const IntOption& i : kInts) SettingIntRead(kFieldListSection, i.key, &(o.*i.option), &(saved.*i.option), i.minimum, i.maximum);
  // The dialog is at least 100 pixels and at most the largest frame the screen allows.
  SettingIntRead(kFieldListSection, "Size.X", &o.SizeX, &saved.SizeX, 100, GetSystemMetrics(SM_CXMAXTRACK));
  SettingIntRead(kFieldListSection, "Size.Y", &o.SizeY, &saved.SizeY, 100, GetSystemMetrics(SM_CYMAXTRACK));
  for (int i = 0; i < 8; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "TabStops%i", i);
    SettingIntRead(kFieldListSection, key, &o.TabStops[i], &saved.TabStops[i], 5, 500);
  }
  for (const TextOption& t : kTexts) SettingTextRead(kFieldListSection, t.key, o.*t.text, saved.*t.text, 21);
  docoutput::DbaseTextConvertSettingsRead();
}

void FieldListOptionsWrite() {
  const FieldListOptions& o = FieldListOpt();
  FieldListOptions& saved = State().saved;
  for (const IntOption& i : kInts) SettingIntWrite(kFieldListSection, i.key, saved.*i.option, o.*i.option);
  SettingIntWrite(kFieldListSection, "Size.X", saved.SizeX, o.SizeX);
  SettingIntWrite(kFieldListSection, "Size.Y", saved.SizeY, o.SizeY);
  for (int i = 0; i < 8; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "TabStops%i", i);
    SettingIntWrite(kFieldListSection, key, saved.TabStops[i], o.TabStops[i]);
  }
  for (const TextOption& t : kTexts) SettingTextWrite(kFieldListSection, t.key, saved.*t.text, o.*t.text);
  docoutput::DbaseTextConvertSettingsWrite();
}

int FieldListDlgShow(HWND parent) {
  return static_cast<int>(DialogBoxParamA(ModuleResourceInstance(), "FieldList", parent, FieldListProc, 0));
}

HWND CreateTabSetWindow(HWND parent) {
  static bool registered = false;
  if (!registered) {
    registered = RulerRegister();
    if (!registered) {
      UnregisterClassA(kRulerClass, ModuleResourceInstance());
      registered = RulerRegister();
    }
    if (!registered) {
      MessageBoxA(parent, "Dlg ERROR!!!", "Create TabSetWindow", MB_OK);
      return nullptr;
    }
  }
  return CreateWindowExA(0, kRulerClass, "", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 0, 10, 10, parent, nullptr,
                         ModuleResourceInstance(), nullptr);
}

}  // namespace deviationlists
