// The plan analysis settings box.
#include "settings/analysis_box.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "settings/cable_sign_box.h"
#include "settings/gland_box.h"
#include "settings/settings_box.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr int kMergeCombos[4] = {6001, 6003, 6002, 6004};   // the modes at 266-269
constexpr int kSwitchChecks[3] = {6005, 6006, 6007};        // the int32 at 3843-3851
constexpr int32_t kMergeModesOffset = 266;
constexpr int32_t kSwitchesOffset = 3843;
constexpr int32_t kOptionWord1 = 6482;
constexpr int32_t kOptionWord2 = 6486;
constexpr int kMergeModeCount = 5;
constexpr int kCableSignButton = 32105;
constexpr int kGlandButton = 32106;

char g_mergeTexts[kMergeModeCount][24] = {};
bool g_mergeTextsLoaded = false;
ToolTipList g_tips = {};

uint8_t* Bytes(ProjectSettingsRecord& record) { return reinterpret_cast<uint8_t*>(&record); }

int32_t WordGet(ProjectSettingsRecord& record, int32_t offset) {
  int32_t value;
  std::memcpy(&value, Bytes(record) + offset, sizeof value);
  return value;
}

void WordSet(ProjectSettingsRecord& record, int32_t offset, int32_t value) {
  std::memcpy(Bytes(record) + offset, &value, sizeof value);
}

void WordBitToggle(ProjectSettingsRecord& record, int32_t offset, int bit) {
  WordSet(record, offset, WordGet(record, offset) ^ (1 << bit));
  SettingsRecordMark(record);
}

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void ModesAndSwitchesShow(HWND dialog) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  for (int i = 0; i < 4; ++i) {
    HWND combo = GetDlgItem(dialog, kMergeCombos[i]);
    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    for (int m = 0; m < kMergeModeCount; ++m)
      SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(MergeModeText(m)));
    SendMessageA(combo, CB_SETCURSEL, Bytes(record)[kMergeModesOffset + i], 0);
  }
  for (int i = 0; i < 3; ++i) Check(dialog, kSwitchChecks[i], WordGet(record, kSwitchesOffset + 4 * i) != 0);
}

void OptionsShow(HWND dialog) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  const int32_t first = WordGet(record, kOptionWord1), second = WordGet(record, kOptionWord2);
  Check(dialog, 32101, first & 1);
  Enable(dialog, 32102, first & 1);
  Check(dialog, 32102, (first & 1) && (first & 2));
  Check(dialog, 32103, second & 1);
  Check(dialog, 32104, second & 2);
}

void InitDialog(HWND dialog) {
  MergeModeTextsLoad();
  ModesAndSwitchesShow(dialog);
  SettingsWritableButtons(dialog);
  OptionsShow(dialog);
  SetModulRc(ModuleResourceInstance());
  g_tips = {};
  SetToolTipWindow(&g_tips, dialog, kCableSignButton, 2001, 0);
  SetToolTipWindow(&g_tips, dialog, kGlandButton, 565, 0);
}

bool Command(HWND dialog, int id, int code) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  for (int i = 0; i < 4; ++i) {
    if (id != kMergeCombos[i]) continue;
    if (code != CBN_SELCHANGE) return true;
    const LRESULT mode = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
    if (mode < 0 || mode >= kMergeModeCount) {
      MessageBeep(0);
      return true;
    }
    if (Bytes(record)[kMergeModesOffset + i] != mode) {
      Bytes(record)[kMergeModesOffset + i] = static_cast<uint8_t>(mode);
      SettingsRecordMark(record);
    }
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    if (id != kSwitchChecks[i]) continue;
    WordSet(record, kSwitchesOffset + 4 * i, WordGet(record, kSwitchesOffset + 4 * i) ? 0 : 1);
    SettingsRecordMark(record);
    return true;
  }
  switch (id) {
    case 32101: WordBitToggle(record, kOptionWord1, 0); OptionsShow(dialog); return true;
    case 32102: WordBitToggle(record, kOptionWord1, 1); OptionsShow(dialog); return true;
    case 32103: WordBitToggle(record, kOptionWord2, 0); OptionsShow(dialog); return true;
    case 32104: WordBitToggle(record, kOptionWord2, 1); OptionsShow(dialog); return true;
    case kCableSignButton: CableSignWriteModBoxOpen(dialog); return true;
    case kGlandButton:
      TomszelenceModBoxOpen(dialog);
      return true;
    case kSettingsDefaults:
      AnalysisSettingsDefaults(record);
      ModesAndSwitchesShow(dialog);
      return true;
    case kSettingsUserSave: SettingsUserDefaultSave(record); return true;
    case kSettingsUserLoad:
      if (SettingsUserDefaultLoad(record)) ModesAndSwitchesShow(dialog);
      return true;
    case kSettingsHelp: SettingsBoxHelp(kAnalysisHelpTopic); return true;
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

}  // namespace

void AnalysisSettingsDefaults(ProjectSettingsRecord& record) {
  const uint8_t modes[4] = {2, 0, 0, 0};
  std::memcpy(Bytes(record) + kMergeModesOffset, modes, sizeof modes);
  for (int i = 0; i < 3; ++i) WordSet(record, kSwitchesOffset + 4 * i, 1);
  SettingsRecordMark(record);
}

void MergeModeTextsLoad() {
  if (g_mergeTextsLoaded) return;
  g_mergeTextsLoaded = true;
  const char* defaults[kMergeModeCount] = {"Nincs összevonás"_cp.c_str(), "1. bekötésig összevonva"_cp.c_str(),
                                           "2. bekötésig összevonva"_cp.c_str(), "3. bekötésig összevonva"_cp.c_str(),
                                           "4. bekötésig összevonva"_cp.c_str()};
  for (int m = 0; m < kMergeModeCount; ++m) {
    const int size = m == 0 ? 17 : 24;
    std::snprintf(g_mergeTexts[m], static_cast<size_t>(size), "%s", defaults[m]);
    char text[24] = "";
    if (LoadStringA(ModuleResourceInstance(), 351 + m, text, size) > 0)
      std::snprintf(g_mergeTexts[m], static_cast<size_t>(size), "%s", text);
  }
}

const char* MergeModeText(int mode) { return mode >= 0 && mode < kMergeModeCount ? g_mergeTexts[mode] : ""; }

INT_PTR SetDiradarBoxShow(HWND owner) {
  return DialogBoxParamA(ModuleResourceInstance(), "SetDiradarBox", owner, SetDiradarDlg, 0);
}

INT_PTR DiradarBoxRun(HWND owner) {
  ProjectSettingsRecord& record = CurrentProjectSettings();
  auto copy = std::make_unique<ProjectSettingsRecord>();
  std::memcpy(copy.get(), &record, sizeof record);
  const INT_PTR result = SetDiradarBoxShow(owner);
  if (result == 0 && SettingsRecordEdited(record)) std::memcpy(&record, copy.get(), sizeof record);
  return result;
}

INT_PTR CALLBACK SetDiradarDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: SettingsBoxHelp(kAnalysisHelpTopic); return TRUE;
    default: {
      INT_PTR result = FALSE;
      SettingsTipMessage(g_tips, dialog, message, wParam, lParam, result);
      return result;
    }
  }
}

}  // namespace settings
