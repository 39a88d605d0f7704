// The layer box of the plan-nature marks and the choice of the mark layer.
#include "plan_nature_layers.h"

#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "moduleentry/module_entry.h"
#include "moduleframe/module_frame.h"
#include "base/analysis_run.h"
#include "plandata/stamp.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kNameCombo = 32110, kFirstRadio = 32101, kLastRadio = 32103;
constexpr int kHelpButton = 2082, kHelpTopic = 111;
constexpr int kDispositionKind = 9;
constexpr int kLastSlot = 254;

struct LayerBoxState {
  PlanNaturePlan kept{};
  PlanNaturePlan working{};
  int32_t kind = 0;
};
LayerBoxState g_box;

DrawingSettings* Settings() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->DrawingSettingsRecord : nullptr;
}

std::string SlotName(const DrawingSettings& s, int slot) {
  return std::string(s.Layers.Names[slot], strnlen(s.Layers.Names[slot], LAYER_NAME_SIZE));
}

void NameSet(PlanNaturePlan& plan, const char* name) {
  std::memset(plan.LayerName, 0, sizeof plan.LayerName);
  std::memcpy(plan.LayerName, name, strnlen(name, sizeof plan.LayerName - 1));
}

void OkShow(HWND dialog) {
  const bool changed = std::memcmp(g_box.kept.LayerName, g_box.working.LayerName, sizeof g_box.kept.LayerName) != 0 ||
                       g_box.kept.LayerSet != g_box.working.LayerSet;
  EnableWindow(GetDlgItem(dialog, IDOK), changed ? TRUE : FALSE);
}

void RadiosShow(HWND dialog) {
  CheckRadioButton(dialog, kFirstRadio, kLastRadio, kFirstRadio + g_box.working.LayerSet);
}

void Init(HWND dialog) {
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, sizeof g_box.working.LayerName - 1, 0);
  char name[sizeof g_box.working.LayerName + 1] = {};
  std::memcpy(name, g_box.working.LayerName, sizeof g_box.working.LayerName);
  FillMarkLayerCombo(dialog, kNameCombo, name, g_box.kind);
  if (SendDlgItemMessageA(dialog, kNameCombo, CB_GETCURSEL, 0, 0) < 0) SetDlgItemTextA(dialog, kNameCombo, name);
  if (g_box.working.LayerSet > 2) g_box.working.LayerSet = 0;
  RadiosShow(dialog);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
}

BOOL Command(HWND dialog, int id, int code) {
  if (id >= kFirstRadio && id <= kLastRadio) {
    g_box.working.LayerSet = static_cast<uint8_t>(id - kFirstRadio);
    RadiosShow(dialog);
    OkShow(dialog);
    return TRUE;
  }
  switch (id) {
    case kNameCombo: {
      char text[64] = "";
      if (code == CBN_EDITCHANGE) {
        GetDlgItemTextA(dialog, kNameCombo, text, sizeof g_box.working.LayerName);
      } else if (code == CBN_SELCHANGE) {
        const LRESULT at = SendDlgItemMessageA(dialog, kNameCombo, CB_GETCURSEL, 0, 0);
        if (at < 0) return TRUE;
        if (SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXTLEN, static_cast<WPARAM>(at), 0) >=
            static_cast<LRESULT>(sizeof text))
          return TRUE;
        SendDlgItemMessageA(dialog, kNameCombo, CB_GETLBTEXT, static_cast<WPARAM>(at), reinterpret_cast<LPARAM>(text));
      } else {
        return FALSE;
      }
      NameSet(g_box.working, text);
      OkShow(dialog);
      return TRUE;
    }
    case IDOK: EndDialog(dialog, 1); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kHelpButton: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    default: return FALSE;
  }
}

}  // namespace

INT_PTR CALLBACK PlanNatureLayerDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam), HIWORD(wParam));
    case WM_HELP: ModuleHelpTopicShow(dialog, kHelpTopic); return TRUE;
    default: return FALSE;
  }
}

INT_PTR ShowPlanNatureLayerBox(HWND owner, PlanNaturePlan& method, int32_t kind) {
  g_box.kept = method;
  g_box.working = method;
  g_box.kind = kind;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "PlanNature_Layer_Set_Box", owner, PlanNatureLayerDlgProc, 0);
  if (result == 1) method = g_box.working;
  return result == 1 ? 1 : 0;
}

void FillMarkLayerCombo(HWND dialog, int item, const char* name, int32_t kind) {
  const int keptKind = CurrentFieldState().pageKind, keptPage = CurrentFieldState().pageNumber;
  if (kind == 1) AnalysisTitleBlockLoad(kDispositionKind, 1);
  SendDlgItemMessageA(dialog, item, CB_RESETCONTENT, 0, 0);
  if (const DrawingSettings* s = Settings()) {
    for (int slot = kind == 1 ? 2 : 3; slot <= kLastSlot; ++slot) {
      const std::string slotName = SlotName(*s, slot);
      if (slotName.empty() || s->Layers.States[slot] <= 0) continue;
      const LRESULT at = SendDlgItemMessageA(dialog, item, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(slotName.c_str()));
      // The comparison is exact: the combo box's own search ignores case.
      if (at >= 0 && slotName == name) SendDlgItemMessageA(dialog, item, CB_SETCURSEL, static_cast<WPARAM>(at), 0);
    }
  }
  if (kind == 1) AnalysisTitleBlockLoad(keptKind, keptPage > 0 ? keptPage : 1);
}

int32_t& MarkLayer() {
  static int32_t layer = 18;
  return layer;
}

void SelectMarkLayer(int32_t layerSet, const char* name, int32_t start, int32_t save) {
  DrawingSettings* s = Settings();
  if (!s) return;
  MarkLayer() = s->ActiveLayer;
  const std::string wanted(name ? name : "", name ? strnlen(name, LAYER_NAME_SIZE) : 0);
  for (int slot = 0; slot < LAYER_COUNT && !wanted.empty(); ++slot)
    if (SlotName(*s, slot) == wanted) {
      MarkLayer() = slot + 1;
      return;
    }
  if (layerSet == 2) {
    if (wanted.empty()) return;
    for (int slot = 0; slot < LAYER_COUNT; ++slot) {
      if (s->Layers.Names[slot][0] != 0) continue;
      std::memset(s->Layers.Names[slot], 0, LAYER_NAME_SIZE);
      std::memcpy(s->Layers.Names[slot], wanted.data(), std::min<size_t>(wanted.size(), LAYER_NAME_SIZE - 1));
      s->Layers.States[slot] = 1;
      MarkLayer() = slot + 1;
      s->Modified = 1;
      if (save) {
        AnalysisPageFormOf(CurrentFieldState().pageKind);
        StampFileSave(CurrentFieldState().pageKind, CurrentFieldState().pageNumber, 1);
      }
      return;
    }
    return;
  }
  if (layerSet == 1) {
    for (int layer = start + 1; layer <= LAYER_COUNT; ++layer)
      if (s->Layers.States[layer - 1] != 0) {
        MarkLayer() = layer;
        return;
      }
  }
}

PlanNatureMethod& ActivePlanNatureBlock(PlanNatureRecord& record) {
  return record.Mode == 1 ? record.BreakDown : record.Construction;
}
