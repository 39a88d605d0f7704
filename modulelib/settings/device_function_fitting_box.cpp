// The device function box of the fitting plan graphics.
#include "settings/device_function_fitting_box.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "frame/dialog_pos.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "settings/settings_box.h"
#include "spin_buttons.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kSwitch = 32101, kTextButton = 32102, kSizeEdit = 32107, kSizeUp = 32207, kSizeDown = 32307;
constexpr int kSymbolSized = 32104, kPlaceSized = 32105, kFixedSized = 32106;
constexpr int kHorizontal = 32109, kVertical = 32110;
constexpr int kOwnerButton = 32120;

struct FunctionFittingWork {
  TextAttrib text{};
  int32_t bits = 0;
  int32_t size = 100;
  SettingsAttribLoan loan;
};
FunctionFittingWork g_work;

bool On() { return (g_work.bits & kFunctionFittingOn) != 0; }

void SizeShow(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%i [mm]", g_work.size);
  SetDlgItemTextA(dialog, kSizeEdit, text);
}

void SpinsEnable(HWND dialog) {
  const bool sized = On() && (g_work.bits & kFunctionFittingFixed);
  EnableWindow(GetDlgItem(dialog, kSizeUp), sized && g_work.size < kFunctionFittingSizeMax);
  EnableWindow(GetDlgItem(dialog, kSizeDown), sized && g_work.size > kFunctionFittingSizeMin);
}

void ControlsShow(HWND dialog) {
  CheckDlgButton(dialog, kSwitch, On() ? BST_CHECKED : BST_UNCHECKED);
  const int sizing = g_work.bits & kFunctionFittingFixed ? kFixedSized
                     : g_work.bits & kFunctionFittingPlace ? kPlaceSized
                                                           : kSymbolSized;
  CheckRadioButton(dialog, kSymbolSized, kFixedSized, sizing);
  CheckRadioButton(dialog, kHorizontal, kVertical, g_work.bits & kFunctionFittingVertical ? kVertical : kHorizontal);
  for (int id : {kTextButton, kSymbolSized, kPlaceSized, kFixedSized, kHorizontal, kVertical})
    EnableWindow(GetDlgItem(dialog, id), On());
  EnableWindow(GetDlgItem(dialog, kSizeEdit), On() && (g_work.bits & kFunctionFittingFixed));
  SpinsEnable(dialog);
}

int32_t Clamped(int32_t size) {
  return size > kFunctionFittingSizeMax ? kFunctionFittingSizeMax
         : size < kFunctionFittingSizeMin ? kFunctionFittingSizeMin
                                          : size;
}

int32_t SizeTyped(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kSizeEdit, text, 10);
  return std::atoi(text);
}

void InitDialog(HWND dialog) {
  HWND owner = GetParent(dialog);
  DialogAnchorControl() = owner ? GetDlgItem(owner, kOwnerButton) : nullptr;
  DialogPlaceRightOfAnchor(dialog);
  const ProjectSettingsRecord& r = CurrentProjectSettings();
  g_work.text = r.textBlockB;
  g_work.bits = r.blockBExtra[0];
  g_work.size = r.blockBExtra[1];
  SendDlgItemMessageA(dialog, kSizeEdit, EM_LIMITTEXT, 9, 0);
  ControlsShow(dialog);
  SizeShow(dialog);
}

void Accept() {
  ProjectSettingsRecord& r = CurrentProjectSettings();
  if (r.blockBExtra[0] != g_work.bits) {
    r.blockBExtra[0] = g_work.bits;
    SettingsRecordMark(r);
  }
  if (r.blockBExtra[1] != g_work.size) {
    r.blockBExtra[1] = g_work.size;
    SettingsRecordMark(r);
  }
  if (std::memcmp(&r.textBlockB, &g_work.text, sizeof g_work.text) != 0) {
    r.textBlockB = g_work.text;
    SettingsRecordMark(r);
  }
}

// The bits a choice sets and clears; every choice but the switch needs the drawing on.
void BitsChoose(HWND dialog, int32_t set, int32_t clear) {
  if (!On()) return;
  g_work.bits = (g_work.bits & ~clear) | set;
  ControlsShow(dialog);
}

void SizeStep(HWND dialog, int direction) {
  if (!On()) return;
  g_work.size = Clamped(g_work.size + direction);
  SizeShow(dialog);
  SpinsEnable(dialog);
}

bool Command(HWND dialog, int id, int code) {
  switch (id) {
    case kSwitch:
      g_work.bits ^= kFunctionFittingOn;
      ControlsShow(dialog);
      return true;
    case kSymbolSized: BitsChoose(dialog, 0, kFunctionFittingFixed | kFunctionFittingPlace); return true;
    case kPlaceSized: BitsChoose(dialog, kFunctionFittingPlace, kFunctionFittingFixed); return true;
    case kFixedSized: BitsChoose(dialog, kFunctionFittingFixed, kFunctionFittingPlace); return true;
    case kHorizontal: BitsChoose(dialog, 0, kFunctionFittingVertical); return true;
    case kVertical: BitsChoose(dialog, kFunctionFittingVertical, 0); return true;
    case kTextButton:
      if (On()) SettingsAttribEdit(g_work.loan, dialog, kSettingsTextAttrib, reinterpret_cast<uint8_t*>(&g_work.text));
      return true;
    case kSizeEdit:
      if (!On()) return true;
      if (code == EN_CHANGE) {
        g_work.size = Clamped(SizeTyped(dialog));
        SpinsEnable(dialog);
      } else if (code == EN_KILLFOCUS) {
        const int32_t typed = SizeTyped(dialog);
        if (typed < kFunctionFittingSizeMin || typed > kFunctionFittingSizeMax) MessageBeep(MB_OK);
        SizeShow(dialog);
      }
      return true;
    case kSizeUp: SizeStep(dialog, 1); return true;
    case kSizeDown: SizeStep(dialog, -1); return true;
    case IDOK:
      Accept();
      EndDialog(dialog, 1);
      return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSettingsHelp: SettingsBoxHelp(kDeviceFunctionFittingHelpTopic); return true;
    default: return false;
  }
}

}  // namespace

INT_PTR CALLBACK DeviceFunctionFittingDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kDeviceFunctionFittingHelpTopic); return TRUE;
    case WM_DRAWITEM: return SettingsSpinDrawItem(dialog, lParam, kSizeUp, kSizeDown);
    default: {
      INT_PTR result = FALSE;
      SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}

INT_PTR DeviceFunctionFittingSettings(HWND owner) {
  g_work = FunctionFittingWork{};
  SettingsAttribLoanBegin(g_work.loan);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "DeviceFunctionFittingSet", owner, DeviceFunctionFittingDlgProc, 0);
  SettingsAttribLoanEnd(g_work.loan);
  return result;
}

}  // namespace settings
