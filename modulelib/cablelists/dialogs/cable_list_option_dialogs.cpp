// The small option dialogs of the processing dialog: the recommended settings with their
// template file, and the CSV columns with the delimiter pair.
#include "cable_list_option_dialogs.h"

#include <cstring>
#include <string>

#include "cable_list_jobs.h"
#include "cablelists/cable_list_settings.h"
#include "docoutput/csv_lines.h"
#include "frame/dialog_pos.h"
#include "frame/edit_values.h"
#include "frame/frame_tools.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/step_buttons.h"

using namespace modulekit;

namespace cablelists {

namespace {

constexpr char kHelpName[] = "CablePlan";
constexpr int32_t kRecommendedHelp = 205, kCsvHelp = 301;
constexpr int kStepEdit = 32101, kStepUp = 32201, kStepDown = 32301;
constexpr int kSaveTemplate = 32110, kLoadTemplate = 32111, kFactorySettings = 32112;
constexpr int32_t kStepMin = 1, kStepMax = 10;

void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

// ---- the recommended settings ----

void StepShow(HWND dialog) {
  int32_t step = CableListSet().StepDelta;
  DlgIntValueClamp(dialog, kStepEdit, kStepUp, kStepDown, kStepMin, kStepMax, &step, ".", 0, 1);
  CableListSet().StepDelta = step;
}

void StepCommand(HWND dialog, WPARAM wParam) {
  int32_t step = CableListSet().StepDelta;
  if (EditIntValidate(dialog, wParam, kStepMin, kStepMax, &step, ".")) CableListSet().StepDelta = step;
  SpinButtonsEnable(dialog, kStepUp, kStepDown, kStepMin, kStepMax, CableListSet().StepDelta);
}

void StepBy(HWND dialog, int count) {
  CableListSet().StepDelta = EditIntStep(dialog, kStepEdit, count, kStepMin, kStepMax, ".");
  SpinButtonsEnable(dialog, kStepUp, kStepDown, kStepMin, kStepMax, CableListSet().StepDelta);
}

// The template's values become the live ones. What the user's own file holds stays the
// value read, so the next save writes the loaded values there.
void TemplateLoad() {
  const CableListSettings asRead = CableListSetAsRead();
  ReadCableListSettingsFrom(CableListTemplatePath());
  CableListSetAsRead() = asRead;
}

void TemplateSave() {
  const CableListSettings asRead = CableListSetAsRead();
  // A chosen settings file is written whole, whatever the user's file holds.
  WriteCableListSettingsTo(CableListTemplatePath());
  CableListSetAsRead() = asRead;
}

// ---- the CSV columns ----

struct CsvSwitchControl {
  int id;
  int slot;
};
constexpr CsvSwitchControl kCsvSwitches[] = {
    {32101, kSwitchList},         {32102, kSwitchCableNumber},    {32115, kSwitchFieldAndPalce},
    {32106, kSwitchPalceComment}, {32107, kSwitchCableABC},       {32108, kSwitchCableType},
    {32109, kSwitchCableConstruct}, {32110, kSwitchCableLonge}, {32111, kSwitchCableComment}};
constexpr int kCsvFixedColumns[] = {32103, 32104, 32105};
constexpr int kDelimiterButton = 32120;

struct CsvCopy {
  int32_t switches[kCableListSwitches] = {};
  char delimiter = ';', quote = '"';
} g_csv;

void CsvInit(HWND dialog) {
  DialogPlaceRightOfAnchor(dialog);
  const CableListSettings& s = CableListSet();
  for (int i = 0; i < kCableListSwitches; ++i) g_csv.switches[i] = s.csvSwitch[i];
  g_csv.delimiter = static_cast<char>(s.csvDelemiter);
  g_csv.quote = static_cast<char>(s.csvTextDelemiter);
  for (const CsvSwitchControl& c : kCsvSwitches) Check(dialog, c.id, g_csv.switches[c.slot] != 0);
  for (int id : kCsvFixedColumns) {
    Check(dialog, id, true);
    EnableWindow(GetDlgItem(dialog, id), FALSE);
  }
}

void CsvKeep() {
  CableListSettings& s = CableListSet();
  for (int i = 0; i < kCableListSwitches; ++i) s.csvSwitch[i] = g_csv.switches[i];
  s.csvDelemiter = static_cast<uint8_t>(g_csv.delimiter);
  s.csvTextDelemiter = static_cast<uint8_t>(g_csv.quote);
}

}  // namespace

const char* CableListTemplatePath() {
  static std::string path;
  path = std::string(ModuleInstallRoot()) + "TarvoWin32\\Template\\CableList.User";
  return path.c_str();
}

void ShowCableListRecommendedDialog(HWND processDialog) {
  CableListSettings kept = CableListSet();
  DialogAnchorControl() = GetDlgItem(processDialog, 1616);
  if (DialogBoxParamA(ModuleResourceInstance(), "SetCableListRecomendedBox", processDialog, CableListRecomendedDlgProc,
                      0) != 1) {
    CableListSet() = kept;
    return;
  }
  kept.StepDelta = CableListSet().StepDelta;
  if (std::memcmp(&kept, &CableListSet(), sizeof kept) != 0) CableListFormatControlsUpdate(processDialog);
}

INT_PTR CALLBACK CableListRecomendedDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      DialogPlaceRightOfAnchor(dialog);
      StepShow(dialog);
      return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, kRecommendedHelp); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kStepEdit: StepCommand(dialog, wParam); return TRUE;
        case kStepUp: StepBy(dialog, 1); return TRUE;
        case kStepDown: StepBy(dialog, -1); return TRUE;
        case kSaveTemplate: TemplateSave(); return TRUE;
        case kLoadTemplate:
          TemplateLoad();
          StepShow(dialog);
          return TRUE;
        case kFactorySettings:
          CableListSet() = CableListSetDefaults();
          StepShow(dialog);
          return TRUE;
        case 2082: SystemHelpShow(dialog, kHelpName, kRecommendedHelp); return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return TRUE;
      }
    default:
      return StepButtonsMessage(dialog, message, wParam, lParam, {kStepUp, kStepUp, kStepDown, kStepDown}) ? TRUE
                                                                                                              : FALSE;
  }
}

INT_PTR CALLBACK CsvListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: CsvInit(dialog); return TRUE;
    case WM_HELP: SystemHelpShow(dialog, kHelpName, kCsvHelp); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (const CsvSwitchControl& c : kCsvSwitches) {
        if (c.id != id) continue;
        g_csv.switches[c.slot] = g_csv.switches[c.slot] ? 0 : 1;
        Check(dialog, id, g_csv.switches[c.slot] != 0);
        return TRUE;
      }
      switch (id) {
        case kDelimiterButton: docoutput::ShowCsvDelimiterDialog(dialog, kDelimiterButton, &g_csv.delimiter, &g_csv.quote); return TRUE;
        case 2082: SystemHelpShow(dialog, kHelpName, kCsvHelp); return TRUE;
        case IDOK:
          CsvKeep();
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return TRUE;
      }
    }
    default: return FALSE;
  }
}

}  // namespace cablelists
