// The voltage-levels page of the substation model: each level's name, voltage with its
// spin buttons and colour, whether a field has it, and the field selection of a level.
#include <cstdlib>
#include <cstring>
#include <string>

#include "../dialogs/field_voltage_select.h"
#include "frame/module_shell.h"
#include "iec/voltage_levels.h"
#include "spin_buttons.h"
#include "volmarkmain.h"
#include "win32_user_commdlg.h"

using namespace modulekit;

namespace modulelib {

namespace {

// The page's controls: the base id plus the level.
constexpr int kSwatch = 32101, kColourButton = 32201, kVoltageEdit = 32121, kUp = 32221, kDown = 32321;
constexpr int kInUse = 32301, kNameEdit = 32401, kFieldsButton = 32421;
constexpr int kProjectUnit = 0;
constexpr int32_t kColourTip = 2082, kFieldsTip = 2083;

std::string Text(const char* field, size_t size) { return std::string(field, strnlen(field, size)); }

double Voltage(int level) { return +IecVoltageLevelsWorking().level[level].voltage; }

void Beep() { MessageBeep(MB_OK); }

void VoltageShow(HWND page, int level) {
  char text[32];
  VoltageValueText(text, sizeof text, Voltage(level));
  SetDlgItemTextA(page, kVoltageEdit + level, text);
  EnableWindow(GetDlgItem(page, kUp + level),
               Voltage(level) < IecVoltageLevelUpper(level) - kIecVoltageStep - kIecVoltageTolerance ? TRUE : FALSE);
  EnableWindow(GetDlgItem(page, kDown + level), Voltage(level) > IecVoltageLevelLower(level) + kIecVoltageTolerance ? TRUE : FALSE);
}

void InUseShow(HWND page) {
  for (int k = 0; k < kIecVoltageLevelCount; ++k)
    CheckDlgButton(page, kInUse + k, IecVoltageLevelInUse(k) ? BST_CHECKED : BST_UNCHECKED);
}

void PageShow(HWND page) {
  const IecVoltageLevels& v = IecVoltageLevelsWorking();
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    SendDlgItemMessageA(page, kNameEdit + k, EM_LIMITTEXT, 15, 0);
    SetDlgItemTextA(page, kNameEdit + k, Text(v.level[k].name, sizeof v.level[k].name).c_str());
    VoltageShow(page, k);
  }
  InUseShow(page);
}

// The system colour dialog, its custom colours the twelve levels and four whites.
void ColourChoose(HWND page, int level) {
  IecVoltageLevelEntry& entry = IecVoltageLevelsWorking().level[level];
  COLORREF custom[16];
  for (int k = 0; k < 16; ++k)
    custom[k] = k < kIecVoltageLevelCount ? +IecVoltageLevelsWorking().level[k].colour : RGB(255, 255, 255);
  CHOOSECOLORA choose{};
  choose.lStructSize = sizeof choose;
  choose.hwndOwner = page;
  choose.rgbResult = entry.colour;
  choose.lpCustColors = custom;
  choose.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorA(&choose)) return;
  entry.colour = choose.rgbResult;
  InvalidateRect(GetDlgItem(page, kSwatch + level), nullptr, TRUE);
}

void NameTake(HWND page, int level) {
  char text[64] = "";
  GetDlgItemTextA(page, kNameEdit + level, text, sizeof text);
  IecVoltageLevelEntry& entry = IecVoltageLevelsWorking().level[level];
  std::memset(entry.name, 0, sizeof entry.name);
  if (!text[0]) {
    Beep();
    entry.name[0] = IecVoltageLevelLetter(level);
    SetDlgItemTextA(page, kNameEdit + level, entry.name);
    return;
  }
  std::memcpy(entry.name, text, strnlen(text, sizeof entry.name - 1));
}

void VoltageTake(HWND page, int level) {
  char text[64] = "";
  GetDlgItemTextA(page, kVoltageEdit + level, text, sizeof text);
  VoltageLevelVoltageSet(level, std::atof(text));
  VoltageShow(page, level);
}

// A swatch filled with its level's colour, no border; the spin buttons are the shared
// repeating ones.
void ItemDraw(HWND page, const DRAWITEMSTRUCT& item) {
  const int id = static_cast<int>(item.CtlID);
  if (id >= kSwatch && id < kSwatch + kIecVoltageLevelCount) {
    HBRUSH brush = CreateSolidBrush(IecVoltageLevelsWorking().level[id - kSwatch].colour);
    FillRect(item.hDC, &item.rcItem, brush);
    DeleteObject(brush);
    return;
  }
  if (id >= kUp && id < kUp + kIecVoltageLevelCount) CheckIncrementButton(&item, 1, page);
  if (id >= kDown && id < kDown + kIecVoltageLevelCount) CheckIncrementButton(&item, 2, page);
}

ToolTipList& PageTips() {
  static ToolTipList tips;
  return tips;
}

void PageTipsSet(HWND page) {
  PageTips() = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    SetToolTipWindow(&PageTips(), page, kSwatch + k, kColourTip, 0);
    SetToolTipWindow(&PageTips(), page, kColourButton + k, kColourTip, 0);
    SetToolTipWindow(&PageTips(), page, kFieldsButton + k, kFieldsTip, 0);
  }
}

int g_fieldsRunning = -1;

bool PageCommand(HWND page, int id, int code) {
  auto in = [id](int base) { return id >= base && id < base + kIecVoltageLevelCount; };
  if (in(kSwatch) || in(kColourButton)) {
    ColourChoose(page, id - (in(kSwatch) ? kSwatch : kColourButton));
    return true;
  }
  if (in(kUp) || in(kDown)) {
    const int level = id - (in(kUp) ? kUp : kDown);
    VoltageLevelVoltageStep(level, in(kUp) ? 1 : -1);
    VoltageShow(page, level);
    return true;
  }
  if (in(kVoltageEdit)) {
    if (code == EN_KILLFOCUS) VoltageTake(page, id - kVoltageEdit);
    return true;
  }
  if (in(kNameEdit)) {
    if (code == EN_KILLFOCUS) NameTake(page, id - kNameEdit);
    return true;
  }
  if (in(kFieldsButton)) {
    if (g_fieldsRunning >= 0) return true;
    g_fieldsRunning = id - kFieldsButton;
    SendDlgItemMessageA(page, id, BM_SETSTATE, TRUE, 0);
    const int changed = SelectFieldsForVoltage(page, g_fieldsRunning);
    SendDlgItemMessageA(page, id, BM_SETSTATE, FALSE, 0);
    g_fieldsRunning = -1;
    if (changed) InUseShow(page);
    return true;
  }
  return false;
}

// What the edits hold counts even when the page closes with the focus still in one.
void PageTakeAll(HWND page) {
  for (int k = 0; k < kIecVoltageLevelCount; ++k) {
    if (GetDlgItem(page, kVoltageEdit + k)) VoltageTake(page, k);
    if (GetDlgItem(page, kNameEdit + k)) NameTake(page, k);
  }
}

}  // namespace

INT_PTR CALLBACK VoltageLevelPageDlgProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      PageShow(page);
      PageTipsSet(page);
      return TRUE;
    case WM_DRAWITEM:
      if (lParam) ItemDraw(page, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, page);
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&PageTips(), page);
      return TRUE;
    case WM_SETCURSOR:
      CallToolTipWindow(&PageTips(), page, wParam, lParam);
      return FALSE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&PageTips(), page);
      return FALSE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        PageTakeAll(page);
        IecVoltageBaySave(kProjectUnit);
        return TRUE;
      }
      return PageCommand(page, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_DESTROY:
      KillTimer(page, INCREMENT_BUTTON_TIMER);
      DestroyToolTipWindow(&PageTips(), page);
      PageTakeAll(page);
      IecVoltageBaySave(kProjectUnit);
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace modulelib
