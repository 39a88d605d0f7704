// The Boolean editor's settings dialog and the column guide lines.
#include "boolean/settings_dialog.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "drawing_settings_record.h"
#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "packed_field.h"
#include "moduleentry/dialog_tips.h"
#include "volmarkmain.h"
#include "paths.h"
#include "point_mouse.h"
#include "record_render.h"
#include "spin_buttons.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kOpen = 32101, kFixid = 32102, kInputFix = 32103, kInputGroup = 32104, kInputValue = 32105,
                  kInputSet = 32106, kOutputFix = 32107, kOutputGroup = 32108, kOutputValue = 32109,
                  kOutputSet = 32110, kInputUp = 32205, kInputDown = 32305, kOutputUp = 32209, kOutputDown = 32309;
constexpr int32_t kHelpButton = 2082, kHelpTopic = 503;

struct Column {
  int32_t fix, group, value, up, down;
  double low, high;
  int32_t BooleanSettings::*on;
  double BooleanSettings::*x;
};
constexpr Column kInput{kInputFix, kInputGroup, kInputValue, kInputUp, kInputDown, 20, 210,
                        &BooleanSettings::InputXFix, &BooleanSettings::InputXFixData};
constexpr Column kOutput{kOutputFix, kOutputGroup, kOutputValue, kOutputUp, kOutputDown, 210, 400,
                         &BooleanSettings::OutputXFix, &BooleanSettings::OutputXFixData};

constexpr int32_t kTips[][2] = {{kOpen, 4224},      {kFixid, 4225},      {kInputFix, 4226},  {kInputValue, 4227},
                                {kInputSet, 4228},   {kOutputFix, 4229},  {kOutputValue, 4230}, {kOutputSet, 4231},
                                {kInputUp, 4232},    {kInputDown, 4233},  {kOutputUp, 4232},  {kOutputDown, 4233},
                                {kHelpButton, 4223}};

ToolTipList& Tips() {
  static ToolTipList tips;
  return tips;
}

BooleanSettings& Copy() {
  static BooleanSettings copy;
  return copy;
}

std::string Unit() {
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* d = host ? host->DrawingSettingsRecord : nullptr;
  if (!d) return "";
  std::string unit(d->UnitText, strnlen(d->UnitText, sizeof d->UnitText));
  while (!unit.empty() && unit.back() == ' ') unit.pop_back();
  return unit;
}

void ValueWrite(HWND dialog, const Column& c, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.2f %s", value, Unit().c_str());
  SetDlgItemTextA(dialog, c.value, text);
}

void ColumnShow(HWND dialog, const BooleanSettings& s, const Column& c) {
  const bool on = PackedGet(s, c.on) != 0;
  CheckDlgButton(dialog, c.fix, on ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, c.group), on);
  if (on) ValueWrite(dialog, c, PackedGet(s, c.x));
  else SetDlgItemTextA(dialog, c.value, "-");
  EnableWindow(GetDlgItem(dialog, c.value), on);
  EnableWindow(GetDlgItem(dialog, c.up), on && PackedGet(s, c.x) < c.high);
  EnableWindow(GetDlgItem(dialog, c.down), on && PackedGet(s, c.x) > c.low);
}

void Guides() {
  RajzFrissitVirtKeprol();
  ColumnGuidesDraw(Copy());
}

double EditValue(HWND dialog, int32_t id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return std::strtod(text, nullptr);
}

void ValueChanged(HWND dialog, const Column& c) {
  BooleanSettings& s = Copy();
  const double v = EditValue(dialog, c.value);
  if (v == PackedGet(s, c.x)) return;
  PackedSet(s, c.x, v);
  EnableWindow(GetDlgItem(dialog, c.down), v > c.low);
  EnableWindow(GetDlgItem(dialog, c.up), v < c.high);
  Guides();
}

void ValueLeft(HWND dialog, const Column& c) {
  BooleanSettings& s = Copy();
  if (!(PackedGet(s, c.on))) return;
  const double v = EditValue(dialog, c.value);
  if (v < c.low || v > c.high) {
    MessageBeep(0);
    PackedSet(s, c.x, v < c.low ? c.low : c.high);
    ValueWrite(dialog, c, PackedGet(s, c.x));
  }
  Guides();
}

void Step(HWND dialog, const Column& c, bool up) {
  const double v = PackedGet(Copy(), c.x) + (up ? 0.5 : -0.5);
  if ((up && v > c.high) || (!up && v < c.low)) {
    MessageBeep(0);
    return;
  }
  ValueWrite(dialog, c, v);
  ValueChanged(dialog, c);
  ColumnShow(dialog, Copy(), c);
}

void Flip(HWND dialog, int32_t id, int32_t BooleanSettings::*field) {
  BooleanSettings& s = Copy();
  PackedSet(s, field, PackedGet(s, field) ? 0 : 1);
  CheckDlgButton(dialog, id, PackedGet(s, field) ? BST_CHECKED : BST_UNCHECKED);
}

void Help(HWND dialog) {
  char help[MAX_PATH] = {};
  SetSystemHelpName("Baylogic-CoverPage", help, sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, kHelpTopic);
}

bool Command(HWND dialog, int32_t id, int32_t code) {
  BooleanSettings& s = Copy();
  switch (id) {
    case kOpen: Flip(dialog, id, &BooleanSettings::Open); break;
    case kFixid: Flip(dialog, id, &BooleanSettings::Fixid); break;
    case kInputSet: Flip(dialog, id, &BooleanSettings::InputSetData); break;
    case kOutputSet: Flip(dialog, id, &BooleanSettings::OutputSetData); break;
    case kInputFix:
    case kOutputFix: {
      const Column& c = id == kInputFix ? kInput : kOutput;
      PackedSet(s, c.on, PackedGet(s, c.on) ? 0 : 1);
      ColumnShow(dialog, s, c);
      Guides();
      break;
    }
    case kInputValue:
    case kOutputValue: {
      const Column& c = id == kInputValue ? kInput : kOutput;
      if (!(PackedGet(s, c.on))) return true;
      if (code == EN_CHANGE) ValueChanged(dialog, c);
      else if (code == EN_KILLFOCUS) ValueLeft(dialog, c);
      else return true;
      break;
    }
    case kInputUp: Step(dialog, kInput, true); break;
    case kInputDown: Step(dialog, kInput, false); break;
    case kOutputUp: Step(dialog, kOutput, true); break;
    case kOutputDown: Step(dialog, kOutput, false); break;
    case IDOK:
      BooleanEditor().settings = s;
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kHelpButton: Help(dialog); return true;
    default: return false;
  }
  BooleanSettingsOkEnable(dialog, s);
  return true;
}

}  // namespace

void InputColumnControlsShow(HWND dialog, const BooleanSettings& s) { ColumnShow(dialog, s, kInput); }
void OutputColumnControlsShow(HWND dialog, const BooleanSettings& s) { ColumnShow(dialog, s, kOutput); }

void BooleanSettingsControlsInit(HWND dialog, const BooleanSettings& s) {
  CheckDlgButton(dialog, kOpen, s.Open ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kFixid, s.Fixid ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kInputSet, s.InputSetData ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kOutputSet, s.OutputSetData ? BST_CHECKED : BST_UNCHECKED);
  InputColumnControlsShow(dialog, s);
  OutputColumnControlsShow(dialog, s);
}

void BooleanSettingsOkEnable(HWND dialog, const BooleanSettings& s) {
  EnableWindow(GetDlgItem(dialog, IDOK), std::memcmp(&s, &BooleanEditor().settings, sizeof s) != 0);
}

void ColumnGuidesDraw(BooleanSettings s) {
  const BaseState* base = ModuleBaseState();
  if (!base) return;
  const double low = base->ViewRect[1], high = base->ViewRect[3];
  static constexpr LineAttrib kWide{0, 7, 7}, kThin{0, 2, 0};
  for (const Column* c : {&kInput, &kOutput}) {
    if (!(PackedGet(s, c->on))) continue;
    const double points[4] = {PackedGet(s, c->x), low, PackedGet(s, c->x), high};
    for (const LineAttrib* line : {&kWide, &kThin}) {
      SetLine(line, 2, points);
      LineDraw(1);
    }
  }
}

void ColumnGuidesRedrawHook(int32_t) {
  ApplDllVezMu* host = ModuleHost();
  if (host) host->CommandRedrawHook = nullptr;
  ColumnGuidesDraw(Copy());
  if (host) host->CommandRedrawHook = ColumnGuidesRedrawHook;
}

INT_PTR CALLBACK BooleanSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&Tips(), dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      Tips() = ToolTipList{};
      for (const auto& tip : kTips) SetToolTipWindow(&Tips(), dialog, tip[0], tip[1], 0);
      DialogPlaceBelowAnchor(dialog);
      Copy() = BooleanEditor().settings;
      BooleanSettingsControlsInit(dialog, Copy());
      BooleanSettingsOkEnable(dialog, Copy());
      if (ApplDllVezMu* host = ModuleHost()) host->CommandRedrawHook = ColumnGuidesRedrawHook;
      return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_PAINT: ColumnGuidesRedrawHook(1); return FALSE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      const int32_t id = static_cast<int32_t>(item->CtlID);
      CheckIncrementButton(item, id == kInputUp || id == kOutputUp ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: Help(dialog); return TRUE;
    case WM_DESTROY:
      if (ApplDllVezMu* host = ModuleHost())
        if (host->CommandRedrawHook == ColumnGuidesRedrawHook) host->CommandRedrawHook = nullptr;
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return FALSE;
    default: return FALSE;
  }
}
