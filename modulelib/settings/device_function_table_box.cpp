// The device function table settings box.
#include "settings/device_function_table_box.h"

#include <algorithm>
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

constexpr int32_t kTextOffset = 15183;
constexpr int32_t kBitsOffset = 15235;
constexpr int32_t kSizeOffset = 15239;
constexpr int kDrawn = 32101;
constexpr int kTextButton = 32102;
constexpr int kSizeFixedOff = 32104;
constexpr int kSizeFixedOn = 32105;
constexpr int kSizeEdit = 32106;
constexpr int kOption = 32107;
constexpr int kSizeUp = 32206;
constexpr int kSizeDown = 32306;

struct Working {
  TextAttrib text{};
  int32_t bits = 0;
  int32_t size = 0;
};
Working g_work;
SettingsAttribLoan g_loan;

bool On() { return g_work.bits & 1; }
void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void SizeShow(HWND dialog) {
  char text[32];
  std::snprintf(text, sizeof text, "%i [mm]", g_work.size);
  SetDlgItemTextA(dialog, kSizeEdit, text);
}

int32_t SizeRead(HWND dialog) {
  char text[16] = "";
  GetDlgItemTextA(dialog, kSizeEdit, text, 10);
  return std::atoi(text);
}

void Toggle(HWND dialog, int32_t bit) {
  g_work.bits ^= bit;
  DeviceFunctionTableControlsShow(dialog);
}

bool Command(HWND dialog, int id, int code) {
  switch (id) {
    case IDOK: {
      ProjectSettingsRecord& record = CurrentProjectSettings();
      uint8_t* bytes = SettingsRecordBytes();
      if (SettingsRecordGet<int32_t>(kBitsOffset) != g_work.bits) {
        std::memcpy(bytes + kBitsOffset, &g_work.bits, sizeof g_work.bits);
        SettingsRecordMark(record);
      }
      if (SettingsRecordGet<int32_t>(kSizeOffset) != g_work.size) {
        std::memcpy(bytes + kSizeOffset, &g_work.size, sizeof g_work.size);
        SettingsRecordMark(record);
      }
      if (std::memcmp(bytes + kTextOffset, &g_work.text, sizeof g_work.text) != 0) {
        std::memcpy(bytes + kTextOffset, &g_work.text, sizeof g_work.text);
        SettingsRecordMark(record);
      }
      EndDialog(dialog, 1);
      return true;
    }
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kSettingsHelp: SettingsBoxHelp(kDeviceFunctionTableHelpTopic); return true;
    case kDrawn: Toggle(dialog, 1); return true;
    default: break;
  }
  if (!On()) return true;
  switch (id) {
    case kSizeFixedOff:
      g_work.bits &= ~2;
      DeviceFunctionTableControlsShow(dialog);
      return true;
    case kSizeFixedOn:
      g_work.bits |= 2;
      DeviceFunctionTableControlsShow(dialog);
      return true;
    case kOption: Toggle(dialog, 4); return true;
    case kTextButton:
      SettingsAttribEdit(g_loan, dialog, kSettingsTextAttrib, reinterpret_cast<uint8_t*>(&g_work.text));
      return true;
    case kSizeEdit:
      if (code == EN_CHANGE) {
        const int32_t value = SizeRead(dialog);
        if (value != g_work.size)
          g_work.size = std::clamp(value, kDeviceFunctionSizeMinimum, kDeviceFunctionSizeMaximum);
        DeviceFunctionTableControlsShow(dialog);
      } else if (code == EN_KILLFOCUS) {
        if (g_work.size < kDeviceFunctionSizeMinimum || g_work.size > kDeviceFunctionSizeMaximum) {
          MessageBeep(0);
          g_work.size = std::clamp(g_work.size, kDeviceFunctionSizeMinimum, kDeviceFunctionSizeMaximum);
        }
        SizeShow(dialog);
        DeviceFunctionTableControlsShow(dialog);
      }
      return true;
    case kSizeUp:
    case kSizeDown: {
      const int32_t step = id == kSizeUp ? 1 : -1;
      g_work.size = std::clamp(SizeRead(dialog) + step, kDeviceFunctionSizeMinimum, kDeviceFunctionSizeMaximum);
      SizeShow(dialog);
      DeviceFunctionTableControlsShow(dialog);
      return true;
    }
    default: return false;
  }
}

void InitDialog(HWND dialog) {
  DialogPlaceRightOfAnchor(dialog);
  std::memcpy(&g_work.text, SettingsRecordBytes() + kTextOffset, sizeof g_work.text);
  g_work.bits = SettingsRecordGet<int32_t>(kBitsOffset);
  g_work.size = SettingsRecordGet<int32_t>(kSizeOffset);
  SendDlgItemMessageA(dialog, kSizeEdit, EM_LIMITTEXT, 9, 0);
  DeviceFunctionTableControlsShow(dialog);
  SizeShow(dialog);
}

}  // namespace

void DeviceFunctionTableControlsShow(HWND dialog) {
  const bool on = On();
  CheckDlgButton(dialog, kDrawn, on ? BST_CHECKED : BST_UNCHECKED);
  for (int id : {32201, kTextButton, 32103, kSizeFixedOff, kSizeFixedOn, kOption}) Enable(dialog, id, on);
  CheckDlgButton(dialog, kOption, (g_work.bits & 4) ? BST_CHECKED : BST_UNCHECKED);
  CheckRadioButton(dialog, kSizeFixedOff, kSizeFixedOn, (g_work.bits & 2) ? kSizeFixedOn : kSizeFixedOff);
  const bool fixed = g_work.bits & 2;
  Enable(dialog, kSizeEdit, fixed && on);
  Enable(dialog, kSizeUp, fixed && on && g_work.size < kDeviceFunctionSizeMaximum);
  Enable(dialog, kSizeDown, fixed && on && g_work.size > kDeviceFunctionSizeMinimum);
}

INT_PTR DeviceFunctionTableSetOpen(HWND dialog, int controlId) {
  DialogAnchorControl() = GetDlgItem(dialog, controlId);
  SettingsAttribLoanBegin(g_loan);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "DeviceFunctionTableSet", dialog,
                                         DeviceFunctionTableSetDlgProc, 0);
  SettingsAttribLoanEnd(g_loan);
  return result;
}

INT_PTR CALLBACK DeviceFunctionTableSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kDeviceFunctionTableHelpTopic); return TRUE;
    case WM_DRAWITEM: return SettingsSpinDrawItem(dialog, lParam, kSizeUp, kSizeDown);
    default: {
      INT_PTR result = FALSE;
      SettingsSpinMessage(dialog, message, wParam, result);
      return result;
    }
  }
}

void DeviceFunctionTableDefaults(ProjectSettingsRecord& record) {
  uint8_t* bytes = reinterpret_cast<uint8_t*>(&record);
  TextAttrib text{};
  text.color = 1;
  text.alignment = 3;
  text.width = 1.25;
  text.height = 3.0;
  const int32_t bits = 3, size = 35;
  std::memcpy(bytes + kTextOffset, &text, sizeof text);
  std::memcpy(bytes + kBitsOffset, &bits, sizeof bits);
  std::memcpy(bytes + kSizeOffset, &size, sizeof size);
}

}  // namespace settings
