// The module's state and its ways out. Every command ends here: the dimension settings an
// edit installed and the block-capture options the array replaced are put back, the
// resource library is freed and the base is told to free the module (19100).
#include "dimens_module.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "addon_modules.h"
#include "coordinates.h"
#include "drawing_settings_record.h"
#include "host_base_state.h"
#include "numeric_fields.h"
#include "point_input.h"
#include "rubber_bands.h"
#include "toolbar_state.h"
#include "work_area.h"

namespace qvdimens {
namespace {

DimensModule g_Module;

}  // namespace

DimensModule& Module() { return g_Module; }
BaseState& State() { return *HostBaseState(g_Module.host); }
DimensionStyle& CurrentStyle() { return State().DimensionStyleSetting; }

double DrawingScale() {
  const double s = g_Module.host->DrawingSettingsRecord ? g_Module.host->DrawingSettingsRecord->DrawingScale : 1.0;
  return s > 0 ? s : 1.0;
}

double UserAngle() { return State().OrthoOn ? State().OrthoAngle : 0.0; }

void AngleFieldShow(HWND dialog, int32_t id, double degrees) {
  // The degree unit text stands in the host's text table, 14 bytes at offset 3059.
  constexpr size_t kDegreeTextOffset = 3059, kDegreeTextSize = 14;
  const char* table = static_cast<const char*>(g_Module.host->BaseTextTable);
  const std::string unit = table ? std::string(table + kDegreeTextOffset, strnlen(table + kDegreeTextOffset, kDegreeTextSize)) : "";
  char number[64], text[96];
  FormatNumberSafe(number, "%-7.2f", degrees);
  std::snprintf(text, sizeof text, "%s%s", number, unit.c_str());
  SetDlgItemTextA(dialog, id, text);
}

bool DrawingWindowIsMain() {
  const ApplDllVezMu* host = g_Module.host;
  const HWND drawing = host->ActiveWindowRef && *host->ActiveWindowRef ? *host->ActiveWindowRef : host->MainWindowHandle;
  return drawing == host->MainWindowHandle;
}

void StepsBegin() {
  ProcessClear();
  PressedToolBar(g_Module.commandId);
}

void CommandBits(uint32_t bits) {
  ApplDllVezMu* host = g_Module.host;
  host->CommandMenuBits = static_cast<int32_t>(static_cast<uint32_t>(host->CommandMenuBits) | bits);
}

StepTable::StepTable(CommandStepProc escape) : escape_(escape) { StepsBegin(); }

StepTable& StepTable::FromRubberPoint() {
  double start[2];
  GetRubPoint(start);
  SetPointInputFirstCurPos(start);
  return *this;
}

StepTable& StepTable::StartAt(Pt p) {
  double start[2] = {p.x, p.y};
  SetPointInputFirstCurPos(start);
  return *this;
}

StepTable& StepTable::PointIn(int32_t prompt, RubberBandProc rubber, int32_t flag, HINSTANCE instance) {
  ProcessItem(::Point, rubber, prompt, instance, flag);
  ProcessItem(escape_, nullptr, 0, nullptr, 0);
  return *this;
}

StepTable& StepTable::Point(int32_t prompt, RubberBandProc rubber, int32_t flag) {
  return PointIn(prompt, rubber, flag, g_Module.resources);
}

StepTable& StepTable::BasePoint(int32_t prompt, RubberBandProc rubber, int32_t flag) {
  return PointIn(prompt, rubber, flag, nullptr);
}

StepTable& StepTable::Then(CommandStepProc step) {
  ProcessItem(step, nullptr, 0, nullptr, 0);
  return *this;
}

int32_t StepTable::Run(uint32_t bits) {
  CommandBits(bits);
  return CommandProcessing();
}

uint8_t ReadPoint() {
  g_Module.pointState = GetPoint(g_Module.point);
  return g_Module.pointState;
}

Pt LastPoint() { return Pt{g_Module.point[0], g_Module.point[1]}; }
Pt PreviousPoint() { return Pt{g_Module.point[2], g_Module.point[3]}; }

void EndCommand() {
  ProcessClear();
  ProcessItem(FunctionEnd, nullptr, 114, nullptr, 0);
  DimensModulExit();
  CommandProcessing();
}

void DimensModulExit() {
  DimensModule& m = g_Module;
  if (m.arrayOptionsRestore) m.arrayOptionsRestore();
  m.arrayOptionsRestore = nullptr;
  if (m.arrayOrthoRestore) m.arrayOrthoRestore();
  m.arrayOrthoRestore = nullptr;
  if (m.redrawHook && m.host->CommandRedrawHook == m.redrawHook) m.host->CommandRedrawHook = nullptr;
  m.redrawHook = nullptr;
  if (m.styleSwapped) {
    CurrentStyle() = m.savedStyle;
    m.styleSwapped = false;
    m.host->InteractionBits &= ~4;
  }
  if (m.resources) FreeLibrary(m.resources);
  m.resources = nullptr;
  PostMessageA(m.host->MainWindowHandle, WM_COMMAND, 19100, 0);
  m.host->PointCancelHook = reinterpret_cast<HostVoidHook>(&DimensLibFree);
}

}  // namespace qvdimens

using namespace qvdimens;

TARVO_EXPORT int32_t DimEscapeCommandProcessing(void) {
  const uint8_t state = ReadPoint();
  if (state == 3) {
    EndCommand();
    return 0;
  }
  if (state == 2 && Module().chainMode) {
    if (Module().chainTotal) Module().chainTotal();
    EndCommand();
    return 0;
  }
  return CommandProcessing();
}

TARVO_EXPORT int32_t SzerkEscapeCommandProcessing(void) {
  double scratch[8];
  const uint8_t state = GetPoint(scratch);
  if (state == 3 || state == 2) {
    ProcessClear();
    ProcessItem(FunctionEnd, nullptr, 114, nullptr, 0);
    DimensModulExit();
    SetOldWindowPointMod();
  }
  return CommandProcessing();
}

TARVO_EXPORT int32_t PointOk(void) {
  ReadPoint();
  return CommandProcessing();
}
