// The circuit diagram settings' small boxes.
#include "settings/circuit_option_boxes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frame/ell.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kProjectUnit = 0;

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// --- the tooltip mode ---

constexpr int kDelayEdit = 32101;
constexpr int kDelayShortest = 32102;
constexpr int kDelayLongest = 32103;
constexpr int kBackColour[2] = {32104, 32105};
constexpr int kTextColour[2] = {32106, 32107};
constexpr int kModeReset = 32108;
constexpr int kDelayUp = 32201;
constexpr int kDelayDown = 32301;
constexpr int32_t kToolTipHelpTopic = 111;

struct ToolTipModeState {
  ToolTipMode working;
  ToolTipMode cancel;
  ToolTipList tips{};
  bool closing = false;  // the edit's loss of focus as the box closes changes nothing
};
ToolTipModeState g_tipMode;

void ModeApply() {
  const int32_t mode[3] = {g_tipMode.working.backColour, g_tipMode.working.textColour, g_tipMode.working.delay};
  SetToolTipMod(mode);
}

void DelayShow(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%i [msec]", static_cast<int>(g_tipMode.working.delay));
  SetDlgItemTextA(dialog, kDelayEdit, text);
}

void DelaySet(HWND dialog, int32_t delay) {
  g_tipMode.working.delay = delay;
  ModeApply();
  DelayShow(dialog);
}

void DelayLeft(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kDelayEdit, text, 11);
  const int32_t typed = static_cast<int32_t>(std::strtol(text, nullptr, 10));
  const int32_t held = ToolTipDelayHeld(typed);
  if (held != typed) MessageBeep(MB_OK);
  DelaySet(dialog, held);
}

void DelayStep(HWND dialog, int32_t step) {
  const int32_t next = g_tipMode.working.delay + step;
  if (next < kToolTipDelayMinimum || next > kToolTipDelayMaximum) {
    MessageBeep(MB_OK);
    return;
  }
  DelaySet(dialog, next);
}

void ColourChoose(HWND dialog, int32_t& colour, int sample) {
  int32_t chosen = colour;
  if (SetColor(dialog, &chosen, 0) != 0) return;
  colour = chosen;
  ModeApply();
  InvalidateRect(GetDlgItem(dialog, sample), nullptr, TRUE);
}

void SamplePaint(const DRAWITEMSTRUCT* item) {
  const int32_t colour = static_cast<int>(item->CtlID) == kBackColour[0] ? g_tipMode.working.backColour
                                                                         : g_tipMode.working.textColour;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(colour));
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
  HGDIOBJ old = SelectObject(item->hDC, pen);
  SelectObject(item->hDC, GetStockObject(NULL_BRUSH));
  Rectangle(item->hDC, item->rcItem.left, item->rcItem.top, item->rcItem.right, item->rcItem.bottom);
  SelectObject(item->hDC, old);
  DeleteObject(pen);
}

void ToolTipModeInit(HWND dialog) {
  int32_t mode[3] = {};
  GetToolTipMod(mode);
  g_tipMode.working = {mode[0], mode[1], ToolTipDelayHeld(mode[2])};
  g_tipMode.cancel = g_tipMode.working;
  g_tipMode.closing = false;
  DelayShow(dialog);
  g_tipMode.tips = ToolTipList{};
  const struct {
    int control, text;
  } tips[] = {{kDelayEdit, 6058}, {kDelayUp, 6064},        {kDelayDown, 6065},   {kDelayShortest, 6061},
              {kDelayLongest, 6062}, {kBackColour[0], 6059}, {kBackColour[1], 6059}, {kTextColour[0], 6060},
              {kTextColour[1], 6060}, {kModeReset, 6063}};
  for (const auto& t : tips) SetToolTipWindow(&g_tipMode.tips, dialog, t.control, t.text, 0);
}

void ToolTipModeEnd(HWND dialog, INT_PTR result) {
  // A delay typed and confirmed without leaving its edit is taken, held in its range.
  if (result == IDOK) DelayLeft(dialog);
  g_tipMode.closing = true;
  if (result == 0) {
    g_tipMode.working = g_tipMode.cancel;
    ModeApply();
  }
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  DestroyToolTipWindow(&g_tipMode.tips, dialog);
  EndDialog(dialog, result);
}

bool ToolTipModeCommand(HWND dialog, int id, int notification) {
  ToolTipMode& m = g_tipMode.working;
  switch (id) {
    case IDOK: ToolTipModeEnd(dialog, IDOK); return true;
    case IDCANCEL: ToolTipModeEnd(dialog, 0); return true;
    case kDelayEdit:
      if (notification == EN_KILLFOCUS && !g_tipMode.closing) DelayLeft(dialog);
      return true;
    case kDelayShortest: DelaySet(dialog, kToolTipDelayMinimum); return true;
    case kDelayLongest: DelaySet(dialog, kToolTipDelayMaximum); return true;
    case kDelayUp: DelayStep(dialog, 5); return true;
    case kDelayDown: DelayStep(dialog, -5); return true;
    case kBackColour[0]:
    case kBackColour[1]: ColourChoose(dialog, m.backColour, kBackColour[0]); return true;
    case kTextColour[0]:
    case kTextColour[1]: ColourChoose(dialog, m.textColour, kTextColour[0]); return true;
    case kModeReset:
      m = ToolTipMode{};
      ModeApply();
      DelayShow(dialog);
      InvalidateRect(GetDlgItem(dialog, kBackColour[0]), nullptr, TRUE);
      InvalidateRect(GetDlgItem(dialog, kTextColour[0]), nullptr, TRUE);
      return true;
    default: return false;
  }
}

// --- the device type change mode ---

constexpr const char* kTypeChangeSection = "DeviceTypeChange";
struct TypeChangeKey {
  int control;
  const char* key;
  int32_t bit;
};
constexpr TypeChangeKey kTypeChangeKeys[4] = {
    {32101, "Connects", 0x1}, {32102, "FrameID", 0x2}, {32103, "FrameSame", 0x4}, {32104, "FrameReference", 0x8}};
constexpr int32_t kTypeChangeHelpTopic = 402;

struct TypeChangeModeState {
  int32_t saved = 0xf;
  int32_t working = 0xf;
  bool read = false;
};
TypeChangeModeState g_typeChange;

void TypeChangeShow(HWND dialog) {
  const int32_t w = g_typeChange.working;
  for (const TypeChangeKey& k : kTypeChangeKeys) Check(dialog, k.control, (w & k.bit) != 0);
  Enable(dialog, 32103, (w & 0x2) != 0);
  Enable(dialog, 32104, (w & 0x6) == 0x6);
}

void TypeChangeInit(HWND dialog) {
  DialogPlaceRightOfAnchor(dialog);
  if (!g_typeChange.read) {
    int32_t bits = 0;
    for (const TypeChangeKey& k : kTypeChangeKeys) SettingFlagExchange(kTypeChangeSection, k.key, '+', &bits, 0, k.bit);
    g_typeChange.saved = bits;
    g_typeChange.read = true;
  }
  g_typeChange.working = g_typeChange.saved;
  TypeChangeShow(dialog);
}

bool TypeChangeCommand(HWND dialog, int id) {
  for (const TypeChangeKey& k : kTypeChangeKeys)
    if (id == k.control) {
      g_typeChange.working ^= k.bit;
      TypeChangeShow(dialog);
      return true;
    }
  switch (id) {
    case IDOK:
      if (g_typeChange.working != g_typeChange.saved) {
        for (const TypeChangeKey& k : kTypeChangeKeys)
          SettingFlagExchange(kTypeChangeSection, k.key, '+', &g_typeChange.working, 1, k.bit);
        g_typeChange.saved = g_typeChange.working;
      }
      EndDialog(dialog, IDOK);
      return true;
    case IDCANCEL:
      g_typeChange.working = g_typeChange.saved;
      EndDialog(dialog, 0);
      return true;
    case kSettingsHelp: SettingsBoxHelp(kTypeChangeHelpTopic); return true;
    default: return false;
  }
}

// --- the symbol part use ---

constexpr int32_t kPathsProjectName = 848;
constexpr int32_t kSymbolPartHelpTopic = 401;
struct PartScopeControls {
  int onOff, symbol, box;
};
constexpr PartScopeControls kScopes[2] = {{32104, 32105, 32106}, {32107, 32108, 32109}};

struct SymbolPartState {
  int32_t saved[2] = {2, 2};
  int32_t current[2] = {2, 2};
  int32_t working[2] = {2, 2};
};
SymbolPartState g_symbolPart;

int32_t ProjectVersion() {
  const Ell* ell = ModuleEll();
  return ell ? ell->ProjectDataVersion : 0;
}

void SymbolPartShow(HWND dialog) {
  for (int s = 0; s < 2; ++s) {
    const int32_t v = g_symbolPart.working[s];
    const PartScopeControls& c = kScopes[s];
    Check(dialog, c.onOff, (v & 1) != 0);
    Enable(dialog, c.symbol, (v & 1) != 0);
    Enable(dialog, c.box, (v & 1) != 0);
    CheckRadioButton(dialog, c.symbol, c.box, (v & 4) ? c.box : c.symbol);
  }
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

void SymbolPartInit(HWND dialog) {
  DialogPlaceRightOfAnchor(dialog);
  const Ell* ell = ModuleEll();
  if (ell && ell->SystemPaths)
    SetDlgItemTextA(dialog, 32101, Bounded(reinterpret_cast<const char*>(ell->SystemPaths + kPathsProjectName), 33).c_str());
  ProjectHeaderRead(kProjectUnit);
  const ProjectHeaderRecord& header = ProjectHeader();
  SetDlgItemTextA(dialog, 32102, Bounded(header.designation, sizeof header.designation).c_str());
  SetDlgItemTextA(dialog, 32103, Bounded(header.title, sizeof header.title).c_str());
  SymbolPartShow(dialog);
}

bool SymbolPartCommand(HWND dialog, int id) {
  for (int s = 0; s < 2; ++s) {
    int32_t& v = g_symbolPart.working[s];
    const PartScopeControls& c = kScopes[s];
    if (id == c.onOff) v ^= 1;
    else if (id == c.symbol) v = (v & 1) | 2;
    else if (id == c.box) v = (v & 1) | 4;
    else continue;
    SymbolPartShow(dialog);
    return true;
  }
  switch (id) {
    case IDOK: EndDialog(dialog, IDYES); return true;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return true;
    case kSettingsHelp: SettingsBoxHelp(kSymbolPartHelpTopic); return true;
    default: return false;
  }
}

INT_PTR CALLBACK SetSymbolBoxPartUsedDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: SymbolPartInit(dialog); return TRUE;
    case WM_COMMAND: return SymbolPartCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kSymbolPartHelpTopic); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

int32_t ToolTipDelayHeld(int32_t delay) {
  return delay < kToolTipDelayMinimum ? kToolTipDelayMinimum : delay > kToolTipDelayMaximum ? kToolTipDelayMaximum : delay;
}

INT_PTR CALLBACK SetToolTipModeDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: ToolTipModeInit(dialog); return TRUE;
    case WM_COMMAND: return ToolTipModeCommand(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kToolTipHelpTopic); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (static_cast<int>(item->CtlID) == kBackColour[0] || static_cast<int>(item->CtlID) == kTextColour[0]) {
        SamplePaint(item);
        return TRUE;
      }
      return SettingsSpinDrawItem(dialog, lParam, kDelayUp, kDelayDown);
    }
    case WM_SETCURSOR: CallToolTipWindow(&g_tipMode.tips, dialog, wParam, lParam); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) {
        CallTimerToolTipWindow(&g_tipMode.tips, dialog);
        return TRUE;
      }
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    default: return FALSE;
  }
}

INT_PTR ToolTipModeBoxOpen(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "SetToolTipMode", owner, SetToolTipModeDlg, 0);
}

INT_PTR CALLBACK SetDeviceTypeChangeModeDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: TypeChangeInit(dialog); return TRUE;
    case WM_COMMAND: return TypeChangeCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kTypeChangeHelpTopic); return TRUE;
    default: return FALSE;
  }
}

INT_PTR DeviceTypeChangeModeBoxOpen(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "SetDeviceTypeChangeModeBox", owner, SetDeviceTypeChangeModeDlg, 0);
}

int32_t DeviceTypeChangeModeFlags() { return g_typeChange.read ? g_typeChange.saved : -1; }

INT_PTR SetSymbolBoxPartUsedBoxRun(HWND owner) {
  SymbolPartState& s = g_symbolPart;
  const int32_t version = ProjectVersion();
  const char* central = FieldProject().dataDirectory;
  s.current[0] = version == kCurrentProjectVersion ? SymbolOrBoxSetting(0, version, central) : 2;
  s.current[1] = SymbolOrBoxSetting(1, version, central);
  for (int k = 0; k < 2; ++k) s.saved[k] = s.working[k] = s.current[k];
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SetSymbolBoxPartUsedBox", owner, SetSymbolBoxPartUsedDlg, 0);
  if (result != IDYES) {
    for (int k = 0; k < 2; ++k) s.current[k] = s.saved[k];
    return result;
  }
  for (int k = 0; k < 2; ++k) {
    s.current[k] = s.working[k];
    if (s.current[k] == s.saved[k]) continue;
    SymbolOrBoxSettingWrite(k, s.saved[k], s.current[k], version, central);
    s.saved[k] = s.current[k];
  }
  return result;
}

}  // namespace settings
