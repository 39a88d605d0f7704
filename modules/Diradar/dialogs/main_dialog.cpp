// The main analysis dialog.
#include "diradar_main_dialog.h"

#include <cstdio>
#include <cstring>

#include "base/analysis_state.h"
#include "connections/cable_type.h"
#include "dialogs/check_dialogs.h"
#include "checks/field_check.h"
#include "checks/fitting_fix.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "field_cables.h"
#include "field_select.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "moduleentry/dialog_tips.h"
#include "moduleframe/module_frame.h"
#include "runs/phase_sequencer.h"
#include "plan_nature_dialog.h"
#include "realization_dialog.h"
#include "ready_terminal.h"
#include "plans/error_log.h"
#include "qualified_db.h"
#include "spin_buttons.h"
#include "settings/analysis_box.h"
#include "settings/cable_sign_box.h"
#include "settings/gland_box.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr UINT kModuleEnd = 21004;
constexpr int kLogName = 1707, kIdentifier = 1805;
constexpr int kCoreCount = 210, kCoreNumber = 211, kLogNameWord = 78, kFieldIdentifier = 3884, kIdentifiers = 9327;
constexpr int kManufacturer = 13961;
constexpr int32_t kNoFieldDisabled[] = {10202, 1708, 1709, 1710, 1711, 1712, 1713, 1714, 1715, 1716, 1717, 1718,
                                        1719, 1720, 1721, 1722, 1723, 1724, 1725, 1726, 1727, 1728, 1729, 2001,
                                        2003, 1810, 1811, 1703, 1704, 1705, 1706, 1707, 1801, 1803, 1804, 1805,
                                        503, 1818, 1822, 1819, 1820, 1823, 2002, 1731, 1730, 1512};
const struct {
  int control;
  int word;
} kLogOptions[] = {{1810, 54}, {1811, 58}, {1703, 70}, {1704, 62}, {1705, 66}, {1706, 74}};

ToolTipList g_tips;

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Check(HWND dialog, int id, bool on) { CheckDlgButton(dialog, id, on ? BST_CHECKED : BST_UNCHECKED); }

void Phase11Refuse(HWND dialog) {
  SettingsByteSet(kPhase11Byte, 0);
  Check(dialog, 2001, false);
  MessageBeep(MB_OK);
}

void PhaseToggle(HWND dialog, int control) {
  for (const PhaseOption& o : kPhaseOptions)
    if (o.checkBox == control && o.word >= 0) {
      SettingsWordSet(o.word, SettingsWord(o.word) ? 0 : 1);
      Check(dialog, control, SettingsWord(o.word) != 0);
      uint8_t* s = ModuleSettingsRecord();
      if (s) s[0] = 1;
    }
}

void IdentifierRead(HWND dialog) {
  uint8_t* s = ModuleSettingsRecord();
  if (!s) return;
  char text[17] = "";
  GetDlgItemTextA(dialog, kIdentifier, text, sizeof text);
  std::memset(s + kFieldIdentifier, 0, 17);
  std::memcpy(s + kFieldIdentifier, text, std::strlen(text));
  const int field = CurrentProjectSettings().currentField;
  if (field > 0) std::memcpy(s + kIdentifiers + 17 * field, s + kFieldIdentifier, 17);
  s[0] = 1;
}

void InitDialog(HWND dialog) {
  Diradar().mainDialog = dialog;
  SendDlgItemMessageA(dialog, kLogName, EM_LIMITTEXT, 20, 0);
  SendDlgItemMessageA(dialog, kIdentifier, EM_LIMITTEXT, 16, 0);
  ShowMainDialogOptions(dialog);
  LoadErrorListOptions(dialog, "AnalysisSumm");
  EnableErrorListOptions(dialog);
  Check(dialog, 32120, Diradar().soundFlag != 0);
  SetModulRc(ModuleResourceInstance());
  g_tips = ToolTipList{};
  const int shared[][2] = {{11801, 15006}, {11803, 15007}, {1801, 15008}, {4103, 1673}};
  for (const auto& t : shared) SetToolTipWindow(&g_tips, dialog, t[0], t[1], 1);
  const int own[][2] = {{1708, 4501}, {1710, 4502}, {1712, 4503}, {1716, 4504}, {1714, 4505}, {1728, 4506},
                        {1718, 4507}, {1720, 4508}, {1722, 4509}, {1724, 4510}, {1727, 4511}, {503, 4512},
                        {2002, 2001}, {2003, 2002}, {1512, 530},  {1730, 2061}, {1733, 565},  {1734, 566}};
  for (const auto& t : own) SetToolTipWindow(&g_tips, dialog, t[0], t[1], 0);
  SetModuleToolbarDisabled(1);
}

void End(HWND dialog, INT_PTR result) {
  SaveErrorListOptions();
  EndDialog(dialog, result);
  Diradar().mainDialog = nullptr;
  SetModuleToolbarDisabled(0);
  PostMessageA(ModuleMainWindow(), WM_COMMAND, kModuleEnd, 0);
}

bool IsRunButton(int id) {
  for (const PhaseOption& o : kPhaseOptions)
    if (o.runButton == id) return true;
  return false;
}

bool RunButton(HWND dialog, int id) {
  for (const PhaseOption& o : kPhaseOptions) {
    if (o.runButton != id) continue;
    if (o.phase == 11 && !CableSignWritingAllowed()) {
      Phase11Refuse(dialog);
      return true;
    }
    RunSingleFieldAnalysis(dialog, o.phase);
    return true;
  }
  return false;
}

}  // namespace

void ShowMainDialogOptions(HWND dialog) {
  const uint8_t* s = ModuleSettingsRecord();
  for (const PhaseOption& o : kPhaseOptions)
    if (o.word >= 0) Check(dialog, o.checkBox, SettingsWord(o.word) != 0);
  const bool signs = CableSignWritingAllowed();
  Check(dialog, 2001, signs && SettingsByte(kPhase11Byte) != 0);
  Enable(dialog, 2001, signs);
  Enable(dialog, 2003, signs);
  for (const auto& l : kLogOptions) Check(dialog, l.control, SettingsWord(l.word) != 0);
  char logName[21] = "";
  if (s) std::memcpy(logName, s + kLogNameWord, 20);
  SetDlgItemTextA(dialog, kLogName, logName);
  const bool log = SettingsWord(66) != 0;
  for (int id : {1706, 1707, 1821}) Enable(dialog, id, log);
  ShowMainDialogCableType(dialog);
  const int field = CurrentProjectSettings().currentField;
  uint8_t* w = ModuleSettingsRecord();
  if (w && field > 0) std::memcpy(w + kFieldIdentifier, w + kIdentifiers + 17 * field, 17);
  ShowMainDialogCore(dialog);
  char identifier[18] = "";
  if (w) std::memcpy(identifier, w + kFieldIdentifier, 16);
  SetDlgItemTextA(dialog, kIdentifier, identifier);
  ShowReadyTerminalSummary(dialog);
  const Ell* ell = ModuleEll();
  if (!ell || !ell->ProjectWritable)
    for (int id : {10202, 32101, 32102, 2027}) Enable(dialog, id, false);
  if (!ell || !ell->FieldDataWritable)
    for (int id : kNoFieldDisabled) Enable(dialog, id, false);
}

extern "C" TARVO_EXPORT INT_PTR CALLBACK AnalysisMainDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_HELP: ModuleHelpShow(); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && item->CtlID == 1803) CheckIncrementButton(item, 1, dialog);
      if (item && item->CtlID == 1804) CheckIncrementButton(item, 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == 32000) IncrementButtonTimer(nullptr, dialog);
      return FALSE;
    case WM_DESTROY: KillTimer(dialog, 32000); return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      if (Diradar().runGoing && (IsRunButton(id) || id == 1818)) {
        MessageBeep(MB_OK);
        return TRUE;
      }
      switch (id) {
        case IDOK:
        case IDCANCEL:
          End(dialog, 1);
          SetPlansWiewCommand(21002);
          return TRUE;
        case 21004: End(dialog, 0); return TRUE;
        case 1709: case 1711: case 1713: case 1715: case 1717: case 1719: case 1721:
        case 1723: case 1725: case 1726: case 1729: case 1731: case 1732:
          PhaseToggle(dialog, id);
          return TRUE;
        case 2001:
          if (!CableSignWritingAllowed()) {
            Phase11Refuse(dialog);
          } else {
            SettingsByteSet(kPhase11Byte, SettingsByte(kPhase11Byte) ? 0 : 1);
            Check(dialog, 2001, SettingsByte(kPhase11Byte) != 0);
          }
          return TRUE;
        case 1818: RunSingleFieldAnalysis(dialog, -1); return TRUE;
        case 1703: case 1704: case 1706: case 1810: case 1811:
          for (const auto& l : kLogOptions)
            if (l.control == id) {
              SettingsWordSet(l.word, SettingsWord(l.word) ? 0 : 1);
              Check(dialog, id, SettingsWord(l.word) != 0);
            }
          return TRUE;
        case 1705: {
          SettingsWordSet(66, SettingsWord(66) ? 0 : 1);
          const bool on = SettingsWord(66) != 0;
          Check(dialog, 1705, on);
          for (int c : {1706, 1707, 1821}) Enable(dialog, c, on);
          EnableErrorListOptions(dialog);
          return TRUE;
        }
        case kLogName:
          if (HIWORD(wParam) == EN_CHANGE) {
            uint8_t* s = ModuleSettingsRecord();
            char name[21] = "";
            GetDlgItemTextA(dialog, kLogName, name, sizeof name);
            if (s) {
              std::memset(s + kLogNameWord, 0, 21);
              std::memcpy(s + kLogNameWord, name, std::strlen(name));
              s[0] = 1;
            }
          }
          return TRUE;
        case 1821: {
          char name[21] = "";
          GetDlgItemTextA(dialog, kLogName, name, sizeof name);
          OpenLogInEditor(dialog, 1, CurrentProjectSettings().currentField, name);
          return TRUE;
        }
        case 11801: ToggleErrorSummary(dialog); return TRUE;
        case 11803: OpenErrorSumBox(dialog); return TRUE;
        case 1803:
        case 1804: {
          const int count = SettingsByte(kCoreCount);
          int core = SettingsByte(kCoreNumber) + (id == 1803 ? 1 : -1);
          if (core < 0 || core > count - 1) {
            MessageBeep(MB_OK);
            core = core < 0 ? 0 : (count > 0 ? count - 1 : 0);
          }
          SettingsByteSet(kCoreNumber, static_cast<uint8_t>(core));
          if (uint8_t* s = ModuleSettingsRecord()) s[0] = 1;
          ShowMainDialogCore(dialog);
          return TRUE;
        }
        case kIdentifier:
          if (HIWORD(wParam) == EN_CHANGE) IdentifierRead(dialog);
          return TRUE;
        case 10202: OpenMultiFieldBox(dialog); return TRUE;
        case 503: OpenReadyTerminalBox(dialog); return TRUE;
        case 1801:
          if (PickCableTypeFromCatalogue(dialog)) ShowMainDialogOptions(dialog);
          return TRUE;
        case 1512:
          if (OpenFieldCableList(dialog)) ShowMainDialogOptions(dialog);
          return TRUE;
        case 4103:
          if (const uint8_t* s = ModuleSettingsRecord()) {
            ManufacturerReference reference{};
            std::memcpy(&reference, s + kManufacturer, sizeof reference);
            GetQualifiedDataBase_Property(dialog, reference, 6, 4103);
          }
          return TRUE;
        case 2002:
          if (settings::CableSignWriteModBoxOpen(dialog) == IDOK) ShowMainDialogOptions(dialog);
          return TRUE;
        case 1823:
          settings::DiradarBoxRun(dialog);
          ShowMainDialogOptions(dialog);
          return TRUE;
        case 1733: settings::TomszelenceModBoxOpen(dialog); return TRUE;
        case 32101:
          OpenPlanNatureAnalyzeBox(dialog);
          ShowMainDialogOptions(dialog);
          return TRUE;
        case 32102:
          OpenRealizationPlanBox(dialog);
          ShowMainDialogOptions(dialog);
          return TRUE;
        case 32120:
          Diradar().soundFlag = Diradar().soundFlag ? 0 : 1;
          Check(dialog, 32120, Diradar().soundFlag != 0);
          return TRUE;
        case 21005: ModuleHelpShow(); return TRUE;
        case 21006: BoxAbout(dialog, ModuleResourceInstance(), 1, "V10.1.230912"); return TRUE;
        case 1820: FittingFixCommand(dialog); return TRUE;
        case 1819: RunFieldCheck(dialog); return TRUE;
        case 1822: SearchListCommand(dialog); return TRUE;
        case 2027: MultiCheckCommand(dialog); return TRUE;
        default:
          return RunButton(dialog, id) ? TRUE : FALSE;
      }
    }
    default: return FALSE;
  }
}
