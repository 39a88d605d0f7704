// The multi-field check box and the plan search box with its run.
#include "check_dialogs.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "base/analysis_log_lines.h"
#include "base/analysis_state.h"
#include "checks/check_selection.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "checks/field_check.h"
#include "dialogs/field_select.h"
#include "frame/module_shell.h"
#include "frame/worker.h"
#include "moduleentry/dialog_tips.h"
#include "moduleframe/module_frame.h"
#include "runs/phase_sequencer.h"
#include "checks/diradar_place_list.h"
#include "checks/plan_searches.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "runs/total_generation.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kComboLayerA = 32315, kComboLayerB = 32316;
constexpr int kHelpMultiCheck = 106, kHelpLayers = 107, kHelpSearch = 102;
constexpr int kSearchBusWires = 3810, kSearchPlaces = 3814, kSearchTerminals = 3818;
constexpr int32_t kTextNoPlaces = 601;

// The fixes and the check each belongs to, with the combo of its target layer.
const struct {
  uint32_t check, fix;
  int checkBox, fixBox, control;
} kFixes[] = {{kCheckLayerAssignment, kFixLayerAssignment, 32114, 32214, 32314},
              {kCheckLayer3, kFixLayer3, 32115, 32215, kComboLayerA},
              {kCheckUnnamedLayers, kFixUnnamedLayers, 32116, 32216, kComboLayerB}};

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

void FixesShow(HWND dialog) {
  CheckState& c = Checks();
  for (const auto& f : kFixes) {
    if ((c.word & f.fix) && !(c.word & f.check)) {
      c.word &= ~f.fix;
      CheckDlgButton(dialog, f.fixBox, BST_UNCHECKED);
    }
    Enable(dialog, f.fixBox, (c.word & f.check) != 0);
    Enable(dialog, f.control, (c.word & f.fix) != 0);
  }
}

// The layer word of the settings record, written without marking the record changed.
void LayerStore(int offset, int32_t layer) {
  if (uint8_t* s = ModuleSettingsRecord()) std::memcpy(s + offset, &layer, 4);
}

ToolTipList g_tips;
int32_t g_searchMode = -1;

bool Searches(int32_t mode, int word) {
  return g_searchMode == mode || (g_searchMode == -1 && SettingsWord(word) != 0);
}

void SearchEndTexts() { AnalysisRunEndTextsWith(AnalysisText(4412, "A keresés befejeződött.").c_str()); }

}  // namespace

void MultiCheckToggle(HWND dialog, int box, uint32_t bit) {
  CheckState& c = Checks();
  c.word ^= bit;
  CheckDlgButton(dialog, box, (c.word & bit) ? BST_CHECKED : BST_UNCHECKED);
}

void LayerComboFill(HWND dialog, int combo, int32_t& storedLayer) {
  int32_t last = 4;
  for (int32_t layer = LAYER_COUNT; layer >= 4; --layer)
    if (CheckLayerNameOf(layer)[0]) {
      last = layer;
      break;
    }
  SendDlgItemMessageA(dialog, combo, CB_RESETCONTENT, 0, 0);
  for (int32_t layer = 4; layer <= last; ++layer) {
    char item[64];
    const char* name = CheckLayerNameOf(layer);
    if (name[0]) std::snprintf(item, sizeof item, "%s", name);
    else std::snprintf(item, sizeof item, "%i.???...", layer);
    SendDlgItemMessageA(dialog, combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item));
  }
  if (storedLayer < 4 || storedLayer > last) storedLayer = 0;
  if (storedLayer) SendDlgItemMessageA(dialog, combo, CB_SETCURSEL, static_cast<WPARAM>(storedLayer - 4), 0);
}

void MultiCheckDlgInit(HWND dialog) {
  CheckState& c = Checks();
  if (c.word == 0) c.word = kCheckSelectionDefault;
  for (const CheckRow& r : kCheckRows) CheckDlgButton(dialog, r.box, (c.word & r.bit) ? BST_CHECKED : BST_UNCHECKED);
  FixesShow(dialog);
  LayerComboFill(dialog, kComboLayerA, c.layerA);
  LayerComboFill(dialog, kComboLayerB, c.layerB);
}

INT_PTR CALLBACK MultiCheckDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  INT_PTR result = FALSE;
  if (message != WM_INITDIALOG && FieldListBoxGroupMessage(dialog, message, wParam)) return TRUE;
  if (message != WM_INITDIALOG && FieldListBoxMessage(dialog, message, wParam, lParam, &result)) return result;
  switch (message) {
    case WM_INITDIALOG:
      FieldListBoxWithGroupsCreate(dialog);
      MultiCheckDlgInit(dialog);
      return TRUE;
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpMultiCheck); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      switch (id) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case 2082: ModuleHelpTopicShow(dialog, kHelpMultiCheck); return TRUE;
        case 32314: ModuleHelpTopicShow(dialog, kHelpLayers); return TRUE;
        case kComboLayerA:
        case kComboLayerB:
          if (HIWORD(wParam) == CBN_SELCHANGE) {
            const LRESULT index = SendDlgItemMessageA(dialog, id, CB_GETCURSEL, 0, 0);
            if (index >= 0) (id == kComboLayerA ? Checks().layerA : Checks().layerB) = static_cast<int32_t>(index) + 4;
          }
          return TRUE;
        default: break;
      }
      for (const CheckRow& r : kCheckRows)
        if (r.box == id) {
          MultiCheckToggle(dialog, id, r.bit);
          FixesShow(dialog);
          return TRUE;
        }
      return FALSE;
    }
    default: return FALSE;
  }
}

void MultiCheckCommand(HWND owner) {
  uint8_t* settings = ModuleSettingsRecord();
  if (!settings) return;
  CheckStateLoad();
  HBITMAP picture = FieldMarksTake(settings);
  const INT_PTR go = DialogBoxParamA(ModuleResourceInstance(), "MultiCheckBox", owner, MultiCheckDlgProc, 0);
  FieldMarksForRun();
  // The choice is kept whether the box ran the check or not.
  SettingsWordSet(kCheckSelectionWord, static_cast<int32_t>(Checks().word));
  LayerStore(kCheckTargetLayerA, Checks().layerA);
  LayerStore(kCheckTargetLayerB, Checks().layerB);
  if (go == 1) RunMultiFieldCheck(owner);
  FieldMarksGiveBack(settings, picture);
}

void SearchListCommand(HWND owner) {
  SearchTextsLoad();
  DialogBoxParamA(ModuleResourceInstance(), "ListaDialogBox", owner, SearchListDlgProc, 0);
}

INT_PTR CALLBACK SearchListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static const struct {
    int box, word;
  } kBoxes[] = {{1715, kSearchPlaces}, {1713, kSearchBusWires}, {1721, kSearchTerminals}};
  static const struct {
    int button;
    int32_t mode;
  } kButtons[] = {{1712, 3}, {1714, 5}, {1720, 8}, {1818, -1}};
  if (message != WM_INITDIALOG && DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: {
      for (const auto& b : kBoxes) CheckDlgButton(dialog, b.box, SettingsWord(b.word) ? BST_CHECKED : BST_UNCHECKED);
      g_tips = ToolTipList{};
      SetModulRc(ModuleResourceInstance());
      const int tips[][2] = {{1712, 4513}, {1714, 4514}, {1720, 4515}};
      for (const auto& t : tips) SetToolTipWindow(&g_tips, dialog, t[0], t[1], 0);
      return TRUE;
    }
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpSearch); return TRUE;
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      for (const auto& b : kButtons)
        if (b.button == id) {
          HWND owner = GetParent(dialog);
          EndDialog(dialog, 1);
          RunPlanSearch(owner, b.mode);
          return TRUE;
        }
      for (const auto& b : kBoxes)
        if (b.box == id) {
          SettingsWordSet(b.word, SettingsWord(b.word) ? 0 : 1);
          CheckDlgButton(dialog, id, SettingsWord(b.word) ? BST_CHECKED : BST_UNCHECKED);
          return TRUE;
        }
      if (id == IDOK || id == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      if (id == 2082) {
        ModuleHelpTopicShow(dialog, kHelpSearch);
        return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

void RunPlanSearch(HWND owner, int32_t mode) {
  g_searchMode = mode;
  CheckJobRun(owner, kJobPlanSearch, "Diradar", PlanSearchWorker, true);
}

DWORD WINAPI PlanSearchWorker(LPVOID) {
  WorkerState& w = Worker();
  w.total = 0;
  w.count = 0;
  HWND dialog = w.progressDialog;
  SetWindowTextA(dialog, AnalysisText(411, "Tervkeresés").c_str());
  char logName[21] = "";
  if (const uint8_t* s = ModuleSettingsRecord()) std::memcpy(logName, s + 78, 20);
  bool ok = WriteErrorLogHeader(dialog, FieldUnit().currentField, logName, AnalysisText(162, "Tervkeresés").c_str()) == 0;
  if (ok) {
    AnalysisLogWritePhaseList();
    ErrorLogWriteStartTime();
    DataBaseSetErrorMapping(HibaNaplo);
    if (Places().count <= 0) {
      HibaNaplo(kTextNoPlaces, AnalysisText(kTextNoPlaces, "A mezőben nincs szerelési hely.").c_str());
    } else {
      const bool places = Searches(5, kSearchPlaces), busWires = Searches(3, kSearchBusWires),
                 terminals = Searches(8, kSearchTerminals);
      const int32_t pages = PageList().currentCount;
      CurrentAnalysisRun().pages = pages;
      w.total = pages + (places + busWires + terminals) * (pages + 1);
      SearchUsageClear();
      for (int32_t page = 1; page <= pages && ok; ++page) {
        AnalysisPageLoadProgress(page, 0, 1);
        if (places) SearchPagePlaces();
        if (busWires) SearchPageBusWires();
        if (terminals) SearchPageTerminals();
        ok = WorkerKeepRunning();
      }
      if (ok && places) {
        MarkDevicePlaces();
        ok = WorkerKeepRunning();
      }
      if (ok && terminals) {
        SearchSpareTerminals();
        ok = WorkerKeepRunning();
      }
      if (ok && places) MaintainPlaceList();
      if (ok && busWires) RemoveDeletedBusWires();
      if (ok && terminals) RemoveDeletedTerminalTypes();
      ok = ok && WorkerKeepRunning();
    }
  }
  AnalysisWorkerEnd(ok, SearchEndTexts);
  return 0;
}
