// The shared parts of the settings boxes.
#include "settings/settings_box.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "base_state.h"
#include "frame/ell.h"
#include "fill_dialogs.h"
#include "record_api.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "paths.h"
#include "symbol_dialogs.h"
#include "spin_buttons.h"
#include "stores/field_database.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace settings {

namespace {

constexpr UINT kHelpContext = 15;

}  // namespace

std::string SettingsUserDefaultPath() {
  return std::string(ModuleInstallRoot()) + "TarvoWin32\\UserSettings\\Project.Sta";
}

std::string SettingsProjectIniPath() {
  const FieldProjectState& project = FieldProject();
  return std::string(project.projectFolder) + project.projectName + ".All\\UserSettings.ini";
}

void SettingsUserDefaultSave(ProjectSettingsRecord& record) {
  const uint8_t changed = record.changed;
  record.changed = 1;
  SaveDataState(SettingsUserDefaultPath().c_str(), &record, sizeof record);
  record.changed = changed;
}

bool SettingsUserDefaultLoad(ProjectSettingsRecord& record) {
  const uint8_t field = record.currentField;
  ProjectSettingsRecord read;
  std::memcpy(&read, &record, sizeof read);
  if (LoadDataState(SettingsUserDefaultPath().c_str(), &read, sizeof read) == 0) return false;
  ProjectSettingsUpgrade(read);
  std::memcpy(&record, &read, sizeof record);
  record.currentField = field;
  record.cableCheckBits = 0;
  SettingsRecordMark(record);
  return true;
}

void SettingsBoxHelp(int32_t contextId) {
  char file[260] = "";
  SetSystemHelpName("Settings", file, sizeof file);
  HtmlHelpA(GetDesktopWindow(), file, kHelpContext, static_cast<DWORD_PTR>(contextId));
}

bool SettingsProjectWritable() {
  const Ell* ell = ModuleEll();
  return ell && ell->ProjectWritable != 0;
}

void SettingsWritableButtons(HWND dialog) {
  const BOOL on = SettingsProjectWritable() ? TRUE : FALSE;
  for (int id : {IDOK, kSettingsDefaults, kSettingsUserLoad}) EnableWindow(GetDlgItem(dialog, id), on);
}

double SettingsRealRead(HWND dialog, int control, double minimum, double maximum) {
  char text[32] = "";
  GetDlgItemTextA(dialog, control, text, sizeof text);
  const double value = std::atof(text);
  return std::clamp(value, minimum, maximum);
}

void SettingsRealShow(HWND dialog, int control, double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%f", value);
  SetDlgItemTextA(dialog, control, text);
}

double SettingsRealStep(double value, double step, double minimum, double maximum, int direction) {
  value = std::clamp(value, minimum, maximum);
  // The limits are compared with half a step of room, so that a value a rounding below
  // the limit still steps and one a rounding past it does not.
  const double slack = step * 1e-6;
  if (direction > 0 && value <= maximum - step + slack) return value + step;
  if (direction < 0 && value >= minimum + step - slack) return value - step;
  return value;
}

void SettingsAttribLoanBegin(SettingsAttribLoan& loan) {
  loan = SettingsAttribLoan{};
  if (BaseState* s = ModuleBaseState()) {
    std::memcpy(loan.line, &s->LineAttribSetting, sizeof loan.line);
    std::memcpy(loan.text, &s->TextAttribSetting, sizeof loan.text);
    std::memcpy(loan.fill, &s->BrushAttribSetting, sizeof loan.fill);
    std::memcpy(loan.symbol, &s->SymbolAttribSetting, sizeof loan.symbol);
  }
}

void SettingsAttribLoanEnd(SettingsAttribLoan& loan) {
  BaseState* s = ModuleBaseState();
  if (!s) return;
  if (loan.lent[kSettingsLineAttrib]) std::memcpy(&s->LineAttribSetting, loan.line, sizeof loan.line);
  if (loan.lent[kSettingsTextAttrib]) std::memcpy(&s->TextAttribSetting, loan.text, sizeof loan.text);
  if (loan.lent[kSettingsFillAttrib]) std::memcpy(&s->BrushAttribSetting, loan.fill, sizeof loan.fill);
  if (loan.lent[kSettingsSymbolAttrib]) std::memcpy(&s->SymbolAttribSetting, loan.symbol, sizeof loan.symbol);
  for (bool& lent : loan.lent) lent = false;
}

void SettingsSymbolAttribSet(const uint8_t* symbol) {
  if (BaseState* s = ModuleBaseState()) std::memcpy(&s->SymbolAttribSetting, symbol, sizeof s->SymbolAttribSetting);
}

bool SettingsAttribEdit(SettingsAttribLoan& loan, HWND dialog, SettingsAttribKind kind, uint8_t* at,
                        bool* confirmedOut) {
  if (confirmedOut) *confirmedOut = false;
  BaseState* s = ModuleBaseState();
  if (!s || loan.editing) return false;
  loan.editing = true;
  uint8_t* current = nullptr;
  size_t size = 0;
  switch (kind) {
    case kSettingsLineAttrib: current = reinterpret_cast<uint8_t*>(&s->LineAttribSetting); size = 12; break;
    case kSettingsTextAttrib: current = reinterpret_cast<uint8_t*>(&s->TextAttribSetting); size = 52; break;
    case kSettingsFillAttrib: current = reinterpret_cast<uint8_t*>(&s->BrushAttribSetting); size = 16; break;
    case kSettingsSymbolAttrib: current = reinterpret_cast<uint8_t*>(&s->SymbolAttribSetting); size = 36; break;
  }
  std::memcpy(current, at, size);
  loan.lent[kind] = true;
  int32_t confirmed = 0;
  switch (kind) {
    case kSettingsLineAttrib: confirmed = SetLineAttrib(dialog); break;
    case kSettingsTextAttrib: confirmed = SetTextAttrib(dialog); break;
    case kSettingsFillAttrib: confirmed = SetFilling(dialog); break;
    case kSettingsSymbolAttrib: confirmed = SetAttribSimbol(dialog); break;
  }
  if (confirmedOut) *confirmedOut = confirmed != 0;
  const bool changed = confirmed != 0 && std::memcmp(current, at, size) != 0;
  if (changed) std::memcpy(at, current, size);
  loan.editing = false;
  return changed;
}

bool SettingsSpinMessage(HWND dialog, UINT message, WPARAM wParam, INT_PTR& result) {
  if (message == WM_TIMER) {
    if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
    result = TRUE;
    return true;
  }
  if (message == WM_DESTROY) {
    KillTimer(dialog, INCREMENT_BUTTON_TIMER);
    result = FALSE;
    return true;
  }
  return false;
}

bool SettingsTipMessage(ToolTipList& tips, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) {
  result = FALSE;
  switch (message) {
    case WM_SETCURSOR: CallToolTipWindow(&tips, dialog, wParam, lParam); return true;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&tips, dialog); return true;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&tips, dialog);
      result = TRUE;
      return true;
    case WM_DESTROY: DestroyToolTipWindow(&tips, dialog); return true;
    default: return false;
  }
}

INT_PTR SettingsSpinDrawItem(HWND dialog, LPARAM lParam, int up, int down) {
  const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (item && static_cast<int>(item->CtlID) == up) CheckIncrementButton(item, 1, dialog);
  if (item && static_cast<int>(item->CtlID) == down) CheckIncrementButton(item, 2, dialog);
  return TRUE;
}

bool SettingsPreviewCursor(HWND dialog, int control, const double extent[4], double& x, double& y) {
  HWND preview = GetDlgItem(dialog, control);
  POINT cursor{};
  RECT client{};
  if (!GetCursorPos(&cursor) || !ScreenToClient(preview, &cursor) || !GetClientRect(preview, &client) ||
      client.right <= 0 || client.bottom <= 0)
    return false;
  x = extent[0] + (extent[2] - extent[0]) * cursor.x / client.right;
  y = extent[3] - (extent[3] - extent[1]) * cursor.y / client.bottom;
  return true;
}

void PreviewRecordsBegin() {
  DrawingDataAdress(0);
  grafik_layers_clear();
  Sort_grafik_layers_clear();
}

void PreviewRecordsEnd() {
  PreviewRecordsBegin();
  DrawingDataAdress(1);
}

}  // namespace settings
