// The plan graphic settings box of the circuit diagram module over the settings family's
// box.
#include "frame/plan_graphics.h"

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "dialog_place.h"
#include "drawing_settings_record.h"
#include "moduleentry/module_entry.h"
#include "settings/plan_graphics_box.h"
#include "record_api.h"
#include "user_transform.h"
#include "view.h"

using namespace modulekit;

INT_PTR CALLBACK PlanGraphicSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const INT_PTR result = settings::SetTervGrafDlg(dialog, message, wParam, lParam);
  if (message == WM_INITDIALOG) {
    const ApplDllVezMu* host = ModuleHost();
    DialogBoxKozepre(host ? host->MainWindowHandle : nullptr, dialog);
  }
  return result;
}

void PlanGraphicSettingsCommand() {
  ApplDllVezMu* host = ModuleHost();
  BaseState* base = ModuleBaseState();
  DrawingSettings* settings = host ? host->DrawingSettingsRecord : nullptr;
  double view[4] = {};
  if (base)
    for (int i = 0; i < 4; ++i) view[i] = base->ViewRect[i];
  const double scale = settings ? settings->DrawingScale : 1.0;
  if (settings) settings->DrawingScale = 1.0;
  const double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(0);
  settings::SetTervGrafBoxRunWith(host ? host->MainWindowHandle : nullptr, PlanGraphicSettingsDlgProc);
  DrawingDataAdress(1);
  if (base)
    for (int i = 0; i < 4; ++i) base->ViewRect[i] = view[i];
  if (settings) settings->DrawingScale = scale;
  ViewSet();
}
